#include "support/faulty_output_files.h"

namespace tally::testing {

class FaultyOutputFiles::Faulty : public OutputFile {
  public:
    Faulty(std::unique_ptr<OutputFile> inner, FaultyOutputFiles& owner, int number)
        : inner_(std::move(inner)),
          owner_(owner),
          refusesReplace_(number == owner.refusingReplace),
          failsClose_(number == owner.failingClose) {}

    Failure create(const std::string& path) override { return inner_->create(path); }
    Failure write(std::string_view bytes) override {
        if (++owner_.writes_ == owner_.failingWrite) return Failure::DiskFull;
        return inner_->write(bytes);
    }
    Failure close() override {
        Failure failure = inner_->close();
        return failsClose_ ? Failure::DeviceIoError : failure;
    }
    Failure replace() override {
        return refusesReplace_ ? Failure::PermissionDenied : inner_->replace();
    }
    Restored restore() override { return refusesReplace_ ? Restored{} : inner_->restore(); }

  private:
    std::unique_ptr<OutputFile> inner_;
    FaultyOutputFiles& owner_;
    bool refusesReplace_;
    bool failsClose_;
};

std::unique_ptr<OutputFile> FaultyOutputFiles::make() {
    if (onMake) onMake();
    ++made_;
    return std::make_unique<Faulty>(real_.make(), *this, made_);
}

Failure FaultyOutputFiles::holdDirectory(const std::string& path,
                                         std::unique_ptr<OutputDirectory>& held,
                                         std::string& holder) {
    if (onHold) return onHold();
    return real_.holdDirectory(path, held, holder);
}

}  // namespace tally::testing
