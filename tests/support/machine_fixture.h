// A fresh machine for every test: screen, BIOS data, console and key buffer
// reset, the quiet headless backend installed.
#pragma once
#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/platform_units.h"
#include "platform/screen_memory.h"

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(nullptr);
    ResetMachineUnits();
  }
};
