#pragma once

namespace platform {

// The implementation of one platform seam in force: the program's own by
// default, a test's fake while one is installed.
template <typename Interface> class Seam {
public:
    explicit Seam(Interface& fallback) : fallback_(fallback), current_(&fallback) {}

    Interface& get() const { return *current_; }

    // Installs a replacement (nullptr restores the default) and returns the one
    // it replaced, so that a fake can put back exactly what it found.
    Interface* set(Interface* replacement)
    {
        Interface* previous = current_;
        current_ = replacement != nullptr ? replacement : &fallback_;
        return previous;
    }

private:
    Interface& fallback_;
    Interface* current_;
};

} // namespace platform
