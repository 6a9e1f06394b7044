// Input from a backend reaches the machine through DeliverKey and the
// keyboard flag setters alone.
#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/machine.h"

namespace {

class MachineInput : public testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    ResetBios();
  }
  void TearDown() override {
    ResetMachine();
    ResetBios();
  }
};

TEST_F(MachineInput, KeysGoIntoTheTypeAheadBufferWithTheirModifiersAndRawBytes) {
  DeliverKey(ExtendedKey(0x3B, kAlt | kLockBits), "\x1bOP");
  EXPECT_EQ(gMachine.lastKeyRaw, "\x1bOP");
  DeliverKey(PlainKey('a'));
  EXPECT_EQ(gMachine.lastKeyRaw, "");  // keys from elsewhere have no terminal bytes
  ASSERT_EQ(gMachine.keyBytes.size(), 3u);
  EXPECT_EQ(BiosReadKeyByte(), 0);
  EXPECT_EQ(gBios.carriedModifiers, kAlt);  // only the modifier bits come with a key
  EXPECT_EQ(BiosReadKeyByte(), 0x3B);
  EXPECT_EQ(gBios.carriedModifiers, kAlt);  // the scan code keeps its key's modifiers
  EXPECT_EQ(BiosReadKeyByte(), 'a');
  EXPECT_EQ(gBios.carriedModifiers, 0);
}

TEST_F(MachineInput, FlagSettersChangeOnlyTheBitsTheyAreGiven) {
  struct Case {
    const char* name;
    void (*set)();
    uint8_t flags2Before;
    uint8_t locks, flags2, held;
  };
  // Each starts from Scroll and Num Lock on and Shift held.
  const Case cases[] = {
      {"all locks", [] { SetLockKeys(kCapsLock); }, 0x04, kCapsLock, 0x04, kLeftShift},
      {"Num and Caps only", [] { SetLockKeys(kCapsLock, kNumLock | kCapsLock); }, 0x04, kScrollLock | kCapsLock, 0x04,
       kLeftShift},
      {"a lock call cannot set modifiers", [] { SetLockKeys(0xFF); }, 0x04, kLockBits, 0x04, kLeftShift},
      {"held modifiers", [] { SetHeldModifiers(kCtrl | kAlt | kNumLock); }, 0x04, kScrollLock | kNumLock, 0x04,
       kCtrl | kAlt},
      {"caps key down", [] { SetKeyboardFlags2(kCapsKeyHeld, kCapsKeyHeld); }, 0x04, kScrollLock | kNumLock,
       0x04 | kCapsKeyHeld, kLeftShift},
      {"whole flags2", [] { SetKeyboardFlags2(kCapsKeyHeld); }, 0x04, kScrollLock | kNumLock, kCapsKeyHeld, kLeftShift},
      {"release", [] { ReleaseHeldKeys(); }, 0x04 | kCapsKeyHeld, kScrollLock | kNumLock, 0x04, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBios();
    gBios.locks = kScrollLock | kNumLock;
    gBios.flags2 = c.flags2Before;
    gBios.heldModifiers = kLeftShift;
    c.set();
    EXPECT_EQ(gBios.locks, c.locks);
    EXPECT_EQ(gBios.flags2, c.flags2);
    EXPECT_EQ(gBios.heldModifiers, c.held);
  }
}

}  // namespace
