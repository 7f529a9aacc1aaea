#pragma once

// What the drink button pays: the drink machine of the level, which serves its drink once paid.
class PaidMachine {
public:
    virtual ~PaidMachine() = default;
    virtual void OnPay() = 0;
    // A machine that has already served takes no more coins.
    virtual bool AlreadyServed() const { return false; }
};
