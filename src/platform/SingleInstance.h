#pragma once

// Keeps a second Pievario from running on the same computer for the same user.
class SingleInstance
{
public:
    virtual ~SingleInstance() = default;

    // True when no other instance holds the claim; this one then holds it until
    // release() or its end. False when another running instance holds it.
    virtual bool claim() = 0;
    virtual void release() = 0;
};
