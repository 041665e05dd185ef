#pragma once

#include <string>

#include "kit/tools/Logic_MakeUp.h"

// Make-up painting with a choice of pictures: the record's target cell names a folder of
// numbered pictures, and the current target is "makeup/<folder>/<index>.png" (through the search
// paths), picture 1 until updateIndex chooses another. The next stroke paints the chosen one.
class Logic_10 : public Logic_MakeUp {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_10gd;

    void updateIndex(long index) override;

protected:
    std::string initialTarget() const override;

private:
    std::string targetFor(long index) const;
};
