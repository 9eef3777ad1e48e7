#pragma once
// A fake printer that counts what it is asked to measure, for the tests that
// keep a sheet's measuring work bounded.
#include "platform/FakePrinter.h"

class CountingPrinter : public FakePrinter {
public:
    long long measures = 0;     // texts measured
    long long characters = 0;   // their characters, added up

protected:
    double measureWidth(const QString& line) override {
        ++measures;
        characters += line.size();
        return FakePrinter::measureWidth(line);
    }
};
