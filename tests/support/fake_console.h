// A console on fake devices, for tests of what is drawn and read through it.
#pragma once

#include "console/console.h"
#include "support/fake_devices.h"

namespace tally::testing {

struct FakeConsole {
    FakeTerminal terminal;
    FakeClock clock;
    FakeKeyboard keyboard{clock};
    FakeSignals signals;
    Console console{terminal, keyboard, clock, signals};
};

}  // namespace tally::testing
