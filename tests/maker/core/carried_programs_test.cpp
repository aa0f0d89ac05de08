// The maker as people are given it: one file carrying the bare programs it packs, working from
// any folder; the programs named on the command line still win.

#include <gtest/gtest.h>

#include "container/writer.h"
#include "tests/maker/core/maker_fixture.h"

namespace {

using namespace maker_test;

class CarriedPrograms : public MakerFolder {
 protected:
  void SetUp() override {
    MakerFolder::SetUp();
    SaveJpeg(Photo("1.jpg"), Filled(12, 10, {10, 20, 30}));
    fs::create_directories(FFolder / "elsewhere");
  }
  // A copy of the built maker in a folder of its own, carrying the given files.
  std::string PackedMaker(const std::vector<container::PackInput>& carried) const {
    const std::string maker = In("elsewhere/saver-maker");
    container::AppendContainer(SAVER_MAKER_PATH, maker, carried);
    return maker;
  }
  // The program part of a packed file: what comes before its container.
  std::string ProgramPart(const std::string& path) const {
    const auto listing = container::ListContainer(path);
    return listing ? ReadBytes(path).substr(0, listing->FirstEntryOffset) : "(no container)";
  }
};

TEST_F(CarriedPrograms, AMakerCopiedAnywherePacksTheProgramsItCarries) {
  const std::string maker = PackedMaker({{"Setup.exe", In("Setup.exe")}, {"Saver.scr", In("Saver.scr")}});
  fs::remove(In("Setup.exe"));  // nothing left to find but what the maker carries
  fs::remove(In("Saver.scr"));
  const Outcome built = RunProgram(maker, "build " + In("photos") + " --title Garden --out " + In("out/Setup.exe"));
  ASSERT_EQ(built.ExitCode, 0) << built.Output;
  EXPECT_EQ(ProgramPart(In("out/Setup.exe")), "bare setup program");

  const Outcome scr = RunProgram(maker, "build " + In("photos") + " --title Garden --scr-only --out " + In("out/G.scr"));
  ASSERT_EQ(scr.ExitCode, 0) << scr.Output;
  EXPECT_EQ(ProgramPart(In("out/G.scr")), "bare screensaver program");
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"G.scr", "Setup.exe"})) << "no temporary file is left";
}

TEST_F(CarriedPrograms, ProgramsNamedOnTheCommandLineWin) {
  WriteBytes(In("Other.scr"), "another screensaver");
  const std::string maker = PackedMaker({{"Setup.exe", In("Setup.exe")}, {"Saver.scr", In("Saver.scr")}});
  const Outcome built = RunProgram(
      maker, "build " + In("photos") + " --title G --scr-only --out " + In("out/G.scr") + " --screensaver-program " +
                 In("Other.scr"));
  ASSERT_EQ(built.ExitCode, 0) << built.Output;
  EXPECT_EQ(ProgramPart(In("out/G.scr")), "another screensaver");
}

TEST_F(CarriedPrograms, AMakerCarryingOnlyOneProgramSaysSoAndWritesNothing) {
  const std::string maker = PackedMaker({{"Saver.scr", In("Saver.scr")}});
  const Outcome built = RunProgram(maker, "build " + In("photos") + " --title G --out " + In("out/Setup.exe"));
  EXPECT_EQ(built.ExitCode, 1);
  EXPECT_NE(built.Output.find("not both bare programs (Setup.exe and Saver.scr)"), std::string::npos) << built.Output;
  EXPECT_TRUE(OutputFiles().empty());
}

}  // namespace
