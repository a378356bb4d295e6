#pragma once

class TScheme;

// Fills the rhythm or the pitch scheme of its scheme by category. A member of TScheme, created and destroyed with
// it; it holds only a reference back.
class TSchemeGenerator {
public:
    explicit TSchemeGenerator(TScheme& scheme) : scheme_(scheme) {}
    TSchemeGenerator(const TSchemeGenerator&) = delete;
    TSchemeGenerator& operator=(const TSchemeGenerator&) = delete;

    [[nodiscard]] TScheme& scheme() const { return scheme_; }

private:
    TScheme& scheme_;
};
