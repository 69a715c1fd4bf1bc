// Links every object of one layer with the layers it depends on: a symbol
// of a layer that it does not name stays unresolved, and the link fails.
int main() {
    return 0;
}
