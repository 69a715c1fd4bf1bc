// What SQLite calls for loadable extensions in a static link, in place of
// the C library's dlopen and its kin (cmake/StaticLink.cmake renames its
// calls to these). TallyMan never enables extensions; should anything ask,
// each call fails as a missing library would.
namespace {

char noLoading[] = "this program loads no shared libraries";
bool failed = false;

}  // namespace

extern "C" {

void* tallyman_no_dlopen(const char*, int);
void* tallyman_no_dlsym(void*, const char*);
int tallyman_no_dlclose(void*);
char* tallyman_no_dlerror();

void* tallyman_no_dlopen(const char*, int) {
    failed = true;
    return nullptr;
}

void* tallyman_no_dlsym(void*, const char*) {
    failed = true;
    return nullptr;
}

int tallyman_no_dlclose(void*) {
    return 0;
}

char* tallyman_no_dlerror() {
    bool report = failed;
    failed = false;
    return report ? noLoading : nullptr;
}

}  // extern "C"
