#pragma once

class TMotive;

// Observer of one scheme (the rhythm or the pitch scheme); the scheme panels implement it.
class TSchemeListener {
public:
    virtual ~TSchemeListener() = default;
    // The scheme's content or mode changed.
    virtual void schemeChanged() = 0;
    // A motive was dropped on the scheme's drop target.
    virtual void motiveDropped(const TMotive& motive) = 0;
};
