#include "dialects/at_sign_codes.h"
#include "dialects/code_sets.h"

namespace tally {

namespace {

class HostCodes final : public AtSignCodes {
  public:
    void writeColour(std::optional<ColourPair>, ColourPair wanted,
                     std::string& out) const override {
        out += ColourCode(wanted.background + (wanted.blinks() ? 8 : 0), wanted.baseForeground());
    }
    // The host shows a bulletin to its last byte, and its text is read as
    // it is written.
    bool endsAtSub() const override { return false; }
    bool keepsCodesAtEnd() const override { return true; }

  protected:
    std::size_t readColour(std::string_view rest, TextBuilder& text) const override {
        ColourPair colour;
        if (!readColourCode(rest, colour)) return 0;
        text.setColour(colour);
        return std::string_view(ColourCode(0, 0)).size();
    }
};

}  // namespace

const CodeSet& hostCodes() {
    static const HostCodes codes;
    return codes;
}

}  // namespace tally
