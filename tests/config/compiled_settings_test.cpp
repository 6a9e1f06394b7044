#include "config/compiled_settings.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace {

class CompiledSettingsTest : public ConfigTest {
 protected:
  // Every setting away from its default, texts at their full widths.
  static void SetUnusualSettings() {
    for (const ConfigKey& key : ConfigKeys()) {
      switch (key.kind) {
        case ConfigKind::Flag: gEditor.*key.flag = !(gEditor.*key.flag); break;
        case ConfigKind::Number: gEditor.*key.number = ClampConfigNumber(key, key.index * 7 - 100); break;
        case ConfigKind::Colour: gEditor.*key.colour = static_cast<uint8_t>((gEditor.*key.colour + 5) % (key.mod8 ? 8 : 16)); break;
        case ConfigKind::LoadMode: gEditor.*key.number = 1; break;
        case ConfigKind::ClearMode: gEditor.*key.number = 2; break;
        case ConfigKind::Text: gEditor.*key.text = std::string(static_cast<size_t>(key.width), 'a' + key.index % 26); break;
      }
    }
    gEditor.DISABLEMOREPROMPTINANIM = 26;  // a DOS end-of-file byte is an ordinary value here
    gEditor.PageCount = 5;
  }
};

TEST_F(CompiledSettingsTest, WhatIsWrittenIsReadBackExactly) {
  SetUnusualSettings();
  for (int special : {0, 10, 13, 26, 255}) {
    SCOPED_TRACE(special);
    gEditor.DISABLEMOREPROMPTINANIM = special;
    std::string written = SettingsDump();
    ASSERT_TRUE(WriteCompiledSettings(1234567890123456789));
    EXPECT_EQ(ReadFile("TXQ.DAT").size(), kCompiledSettingsSize);
    SetDefaults();
    gEditor.PageCount = 8;
    ASSERT_TRUE(ReadCompiledSettings());
    EXPECT_EQ(SettingsDump(), written);
    EXPECT_EQ(gEditor.PageCount, 5);
    EXPECT_EQ(StoredConfigStamp(), 1234567890123456789);
  }
  // Nothing of the new file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(CompiledSettingsTest, ADamagedFileChangesNothing) {
  SetUnusualSettings();
  const std::string good = CompiledSettingsRecord(77);
  auto changed = [&](size_t offset, char byte) {
    std::string r = good;
    r[offset] = byte;
    return r;
  };
  const size_t settings = 16;  // INSERT, then TABSIZE (2 bytes), then ANSIEXT's length byte
  const std::pair<const char*, std::string> cases[] = {
      {"cut short by one byte", good.substr(0, good.size() - 1)},
      {"a byte too many", good + "x"},
      {"empty", ""},
      {"another tag", changed(0, 'X')},
      {"a text longer than its width", changed(settings + 3, 9)},
      {"a number outside its range", changed(settings + 1, 0)},  // TABSIZE 0
      {"no pages", changed(good.size() - 1, 0)},
      {"nine pages", changed(good.size() - 1, 9)},
  };
  SetDefaults();
  const std::string before = SettingsDump();
  for (const auto& [what, record] : cases) {
    SCOPED_TRACE(what);
    WriteFile("TXQ.DAT", record);
    EXPECT_FALSE(ReadCompiledSettings());
    EXPECT_EQ(SettingsDump(), before);
  }
  WriteFile("TXQ.DAT", good);
  EXPECT_TRUE(ReadCompiledSettings());
}

TEST_F(CompiledSettingsTest, OnlyAFlagByteOfOneIsOn) {
  std::string record = CompiledSettingsRecord(0);
  for (char byte : {0, 2, 1}) {
    record[16] = byte;  // INSERT
    WriteFile("TXQ.DAT", record);
    ASSERT_TRUE(ReadCompiledSettings());
    EXPECT_EQ(gEditor.INSERT, byte == 1) << int{byte};
  }
}

TEST_F(CompiledSettingsTest, TheStoredStampIsOneWithoutAUsableFile) {
  EXPECT_EQ(StoredConfigStamp(), 1);
  WriteFile("TXQ.DAT", "12345\r\n");  // not this layout
  EXPECT_EQ(StoredConfigStamp(), 1);
  ASSERT_TRUE(WriteCompiledSettings(0));
  EXPECT_EQ(StoredConfigStamp(), 0);
  ASSERT_TRUE(WriteCompiledSettings(-42));
  EXPECT_EQ(StoredConfigStamp(), -42);
}

TEST_F(CompiledSettingsTest, AnUnwritableHomeSendsTheFileToTheUserConfigDirectory) {
  // A home directory that cannot be written to (here: one that is not there,
  // which holds for every user, root included).
  gSession.HomeDir = Path("installed") + "/";
  gEditor.TABSIZE = 17;
  EXPECT_TRUE(WriteCompiledSettings(5));
  EXPECT_TRUE(Exists("xdg/txq/TXQ.DAT"));
  EXPECT_EQ(StoredConfigStamp(), 5);
  gEditor.TABSIZE = 3;
  EXPECT_TRUE(ReadCompiledSettings());
  EXPECT_EQ(gEditor.TABSIZE, 17);
}

}  // namespace
