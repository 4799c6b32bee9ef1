#pragma once

// Base of every fake that stands in for a platform seam: installs the fake for
// its lifetime and then puts back exactly what it found, so that fakes nest.
template <typename Interface, Interface* (*Install)(Interface*)>
class InstalledFake : public Interface {
public:
    InstalledFake(const InstalledFake&) = delete;
    InstalledFake& operator=(const InstalledFake&) = delete;

protected:
    InstalledFake() : replaced_(Install(this)) {}
    ~InstalledFake() override { Install(replaced_); }

private:
    Interface* replaced_;
};
