/*
 * Checks PluginTools::loadBank from the bytes of a bank to the state of the effect. A test builds
 * a BankFile, may spoil it, and writes its bytes to a temporary folder; the load then fills a
 * FakeEffect while a BoxRecorder collects the boxes. LoadRun does that round for one set of bytes,
 * and expectApplied compares the effect's programs with the bank. Entries are applied as they are
 * read and stay applied when a later one fails, so result, boxes and programs are checked
 * separately. Each PluginTools gets initByteOrder() before its first load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/bank_builder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fake_effect.h"
#include "tests/support/temporary_folder.h"
#include "tools/plugin_tools.h"

namespace {

using testing_support::BankFile;
using testing_support::BoxRecorder;
using testing_support::FakeEffect;
using testing_support::fourCharCode;
using testing_support::numberedBank;
using testing_support::ShownBox;
using testing_support::TemporaryFolder;
using testing_support::writeBank;

constexpr const char* kCaption = "Crumbler 2.1: Load Error";
// The box for a file that opens but does not hold a good bank. A file that cannot be opened gets
// another text, which names its path.
const ShownBox kCorrupted{kCaption, "Preset file is corrupted."};

// One load of a bank file into a fresh effect, with the boxes it showed.
struct LoadRun {
    // The load runs in the constructor's body, after all members below exist, so the recorder is
    // already in place when a box is shown.
    explicit LoadRun(const std::vector<unsigned char>& bytes) {
        tools.initByteOrder();
        path = folder.writeFile("Crumbler2.fxb", bytes).string();
        result = tools.loadBank(path.c_str(), kCaption, &effect);
    }

    TemporaryFolder folder;
    PluginTools tools;
    FakeEffect effect;
    BoxRecorder recorder;
    std::string path;
    bool result = false;
};

// How many of an entry's values the reader takes: at most twelve, and none
// of a negative count.
std::size_t valuesTaken(const testing_support::ProgramEntry& entry) {
    // The header's count wins over the number of values actually written, which is how a case
    // makes the two disagree. A count of -1 gives 0 values, 1000 gives 12, and with no count set
    // an entry of 8 values gives 8.
    const auto count = entry.header.count.value_or(static_cast<std::int32_t>(entry.values.size()));
    return static_cast<std::size_t>(std::clamp(count, 0, 12));
}

// Entries 0 .. applied-1 are in their programs, every other program is as
// it was; an entry past the last program changes nothing.
void expectApplied(const FakeEffect& effect, const BankFile& bank, std::size_t applied,
                   const std::string& what) {
    // Goes through every program, not just the applied ones, so that a write to a wrong program
    // shows too. The bank must hold at least applied entries, since they are indexed without a
    // check.
    for (std::size_t p = 0; p < FakeEffect::kPrograms; ++p) {
        const FakeEffect::Program& program = effect.programs[p];
        const bool fromBank = p < applied;
        const auto* entry = fromBank ? &bank.programs[p] : nullptr;
        // Names are compared after a cut to 24 characters, the most the reader passes on.
        EXPECT_EQ(program.name, fromBank ? entry->name.substr(0, 24) : "Default")
            << what << ", program " << p;
        for (std::size_t j = 0; j < FakeEffect::kValues; ++j) {
            // Values beyond those taken must still be kUntouched: for an entry of 8 values, 0 to 7
            // come from the bank and the rest keep their mark. The comparison is exact, as values
            // are to arrive unchanged.
            const float expected =
                fromBank && j < valuesTaken(*entry) ? entry->values[j] : FakeEffect::kUntouched;
            EXPECT_EQ(program.values[j], expected) << what << ", program " << p << ", value " << j;
        }
    }
}

// Works on its own copy of the bank, so a case can be written in one expression inside the table.
BankFile changed(BankFile bank, const std::function<void(BankFile&)>& change) {
    change(bank);
    return bank;
}

// The result and the number of applied entries are set apart because a refused bank may have been
// applied in part: a header that counts 5 entries over a file of 3 fails with applied at 3.
struct BankCase {
    const char* what;
    BankFile bank;
    bool loads;
    std::size_t applied;
};

// A bad magic or kind is found before its entry is applied, so a fault in entry 2 leaves entries 0
// and 1. A bad count is found only afterwards: with -1 in entry 1 that entry still gives its name
// and no values, and applied is 2. Faults in the bank's own header apply nothing, except for a
// count of zero or less, which loads as an empty bank.
TEST(BankReader, AppliesWhatAWellOrMalformedBankHoldsAndReportsWhereItFails) {
    const BankCase cases[] = {
        {"32 entries of 12 values", numberedBank(32), true, 32},
        {"fewer entries than programs", numberedBank(3), true, 3},
        {"entries past the last program are not applied", numberedBank(40), true, 32},
        {"more than 12 values: the rest skipped", numberedBank(4, 14), true, 4},
        {"fewer than 12 values: only those applied", numberedBank(4, 8), true, 4},
        {"mixed value counts",
         changed(numberedBank(4), [](BankFile& b) { b.programs[1].values.resize(3); }), true, 4},
        {"format version 0", changed(numberedBank(3), [](BankFile& b) { b.header.version = 0; }),
         true, 3},
        {"format version 2", changed(numberedBank(3), [](BankFile& b) { b.header.version = 2; }),
         false, 0},
        {"foreign unique ID",
         changed(numberedBank(3), [](BankFile& b) { b.header.uniqueId = fourCharCode("Xyzw"); }),
         true, 3},
        {"opaque chunk bank",
         changed(numberedBank(3), [](BankFile& b) { b.header.kind = fourCharCode("FBCh"); }), false,
         0},
        {"wrong bank magic",
         changed(numberedBank(3), [](BankFile& b) { b.header.magic = fourCharCode("RIFF"); }),
         false, 0},
        {"no entries", numberedBank(0), true, 0},
        {"negative number of entries",
         changed(numberedBank(3), [](BankFile& b) { b.header.count = -1; }), true, 0},
        {"header counts more entries than the file holds",
         changed(numberedBank(3), [](BankFile& b) { b.header.count = 5; }), false, 3},
        {"entry with wrong magic",
         changed(numberedBank(4), [](BankFile& b) { b.programs[2].header.magic = 0; }), false, 2},
        {"entry with wrong kind",
         changed(numberedBank(4),
                 [](BankFile& b) { b.programs[1].header.kind = fourCharCode("FxBk"); }),
         false, 1},
        {"entry with negative count: applied, then refused",
         changed(numberedBank(4), [](BankFile& b) { b.programs[1].header.count = -1; }), false, 2},
        {"last entry runs past the end: applied, then refused",
         changed(numberedBank(3), [](BankFile& b) { b.programs[2].header.count = 1000; }), false,
         3},
    };
    for (const BankCase& c : cases) {
        const LoadRun run(writeBank(c.bank));
        EXPECT_EQ(run.result, c.loads) << c.what;
        // A good load shows no box at all, and a refused one shows exactly one, however many
        // entries were applied before it.
        EXPECT_EQ(run.recorder.boxes,
                  c.loads ? std::vector<ShownBox>{} : std::vector<ShownBox>{kCorrupted})
            << c.what;
        expectApplied(run.effect, c.bank, c.applied, c.what);
    }
}

// Tries every length from an empty file to the whole bank. The shapes differ in values per entry:
// exactly 12, more, fewer, and a short first entry that moves the offsets of those after it.
TEST(BankReader, EveryCutOfABankFailsExactlyWhereItsBytesRunOut) {
    const BankFile shapes[] = {
        numberedBank(3, 12), numberedBank(3, 14), numberedBank(3, 8),
        changed(numberedBank(3), [](BankFile& b) { b.programs[0].values.resize(2); })};
    for (const BankFile& bank : shapes) {
        const std::vector<unsigned char> whole = writeBank(bank);
        const std::vector<std::size_t> offsets = testing_support::entryOffsets(bank);
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            // An entry is applied once its header and the values it gives lie
            // within the file; the next one may then still be missing.
            std::size_t applied = 0;
            // An entry has a 56-byte header and 4 bytes for each value. With 14 values it is 112
            // bytes long but counts as applied from byte 104, since only 12 are taken; a cut
            // between the two applies the entry and still fails the load. With 8 values both ends
            // fall on byte 88.
            while (applied < offsets.size() &&
                   offsets[applied] + 56 + 4 * valuesTaken(bank.programs[applied]) <= length)
                ++applied;
            const LoadRun run({whole.begin(), whole.begin() + static_cast<long>(length)});
            const std::string what = std::to_string(bank.programs[0].values.size()) +
                                     " values, cut at " + std::to_string(length);
            const bool complete = length == whole.size();
            // ASSERT ends the test at the first wrong length, so that one mistake is not reported
            // again for each longer cut.
            ASSERT_EQ(run.result, complete) << what;
            ASSERT_EQ(run.recorder.boxes,
                      complete ? std::vector<ShownBox>{} : std::vector<ShownBox>{kCorrupted})
                << what;
            expectApplied(run.effect, bank, applied, what);
        }
    }
}

TEST(BankReader, EntriesPastTheLastProgramAreNeitherSelectedNorRead) {
    // Entry 32 on is malformed: a reader that walked on would refuse the bank.
    BankFile bank = numberedBank(34);
    // Index 33 is the second entry past programs 0 to 31. Entry 32 keeps its good header, so it is
    // the number of selections below that shows it was not applied.
    bank.programs[33].header.magic = 0;
    LoadRun run(writeBank(bank));
    EXPECT_TRUE(run.result);
    // One selection for each of programs 0 to 31. The load leaves the last one selected and does
    // not go back to program 0.
    EXPECT_EQ(run.effect.programSelections, 32);
    EXPECT_EQ(run.effect.getProgram(), 31);
    expectApplied(run.effect, bank, 32, "34 entries");
}

TEST(BankReader, ANameFillingItsFieldIsCutToTwentyFourCharacters) {
    BankFile bank = numberedBank(1);
    // With no NUL to stop at, the reader has to keep to the field's length itself.
    bank.programs[0].name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";  // 28, no NUL in the field
    const LoadRun run(writeBank(bank));
    EXPECT_TRUE(run.result);
    // X is the 24th letter, so the last four of the 28 characters are dropped.
    EXPECT_EQ(run.effect.programs[0].name, "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST(BankReader, AnEmptyFileIsCorrupted) {
    const LoadRun run({});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.recorder.boxes, std::vector<ShownBox>{kCorrupted});
    // No load has succeeded yet, so there is no image to give out.
    EXPECT_EQ(run.tools.bankImageData(), nullptr);
}

TEST(BankReader, AMissingFileNamesItsPathAtAnyLength) {
    // 300 characters overran the message's fixed buffer once; any length fits now.
    for (const std::size_t length : {std::size_t{0}, std::size_t{20}, std::size_t{177},
                                     std::size_t{178}, std::size_t{300}, std::size_t{5000}}) {
        // The fixed parts make 27 characters, so the paths run from 27 to 5027 characters.
        const std::string path = "/nonexistent/" + std::string(length, 'x') + "\\Crumbler2.fxb";
        PluginTools tools;
        tools.initByteOrder();
        FakeEffect effect;
        BoxRecorder recorder;
        EXPECT_FALSE(tools.loadBank(path.c_str(), kCaption, &effect));
        // The message must hold the whole path as it was passed in, with its backslash, and
        // nothing may be cut off at the longest.
        EXPECT_EQ(recorder.boxes,
                  (std::vector<ShownBox>{{kCaption, "Preset file '" + path +
                                                        "' could not be opened.\nPlease backup "
                                                        "your settings and reinstall."}}))
            << length;
        EXPECT_EQ(effect.programSelections, 0);
    }
}

TEST(BankReader, APathWrittenWithBackslashesIsFound) {
    TemporaryFolder folder;
    const std::vector<unsigned char> bytes = writeBank(numberedBank(2));
    std::filesystem::create_directories(folder.path() / "Banks");
    folder.writeFile("Banks/Crumbler2.fxb", bytes);
    // The file is written with a slash and asked for with backslashes. On Linux a backslash is an
    // ordinary character in a file name, so the load succeeds only if the path is converted first.
    const std::string path = folder.path().string() + "\\Banks\\Crumbler2.fxb";
    PluginTools tools;
    tools.initByteOrder();
    FakeEffect effect;
    BoxRecorder recorder;
    EXPECT_TRUE(tools.loadBank(path.c_str(), kCaption, &effect));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(effect.programs[1].name, "Program 2");
}

TEST(BankReader, KeepsTheImageOfTheLastGoodLoadOnly) {
    TemporaryFolder folder;
    // A bank without entries loads too, and its image is smaller than that of two entries, so the
    // sizes tell which one is kept.
    const std::vector<unsigned char> good = writeBank(numberedBank(0));
    const std::vector<unsigned char> bigger = writeBank(numberedBank(2));
    const std::string goodPath = folder.writeFile("good.fxb", good).string();
    const std::string biggerPath = folder.writeFile("bigger.fxb", bigger).string();
    const std::string badPath = folder.writeFile("bad.fxb", {1, 2, 3}).string();
    PluginTools tools;
    tools.initByteOrder();
    FakeEffect effect;
    BoxRecorder recorder;

    ASSERT_TRUE(tools.loadBank(goodPath.c_str(), kCaption, &effect));
    ASSERT_EQ(tools.bankImageBytes(), good.size());
    std::uint32_t magic = 0;
    // Copied out as a native word, because the image is given as bytes and a cast would assume
    // their alignment.
    std::memcpy(&magic, tools.bankImageData(), sizeof magic);
    EXPECT_EQ(magic, 0x43636E4Bu) << "header words are kept in this machine's order";
    const unsigned char* kept = tools.bankImageData();

    EXPECT_FALSE(tools.loadBank(badPath.c_str(), kCaption, &effect));
    // The pointer itself must be the same: a refused load neither frees the earlier image nor puts
    // another in its place.
    EXPECT_EQ(tools.bankImageData(), kept);
    EXPECT_EQ(tools.bankImageBytes(), good.size());

    EXPECT_TRUE(tools.loadBank(biggerPath.c_str(), kCaption, &effect));
    EXPECT_EQ(tools.bankImageBytes(), bigger.size());
    // The box comes from the bad file alone; the good loads before and after it add none.
    EXPECT_EQ(recorder.boxes, std::vector<ShownBox>{kCorrupted});
}

// Linux opens a folder as a file, which then reads as nothing; Windows
// refuses to open it. Either way one box says so, and nothing is applied.
TEST(BankReader, AFolderInPlaceOfTheFileIsRefused) {
    TemporaryFolder folder;
    const std::string path = folder.path().string();
    // Opens the folder as a test of what this system does, so the expected box follows from the
    // behaviour and not from the platform's name.
    std::FILE* opened = std::fopen(path.c_str(), "rb");
    const bool opensAsAFile = opened != nullptr;
    if (opened != nullptr) std::fclose(opened);
    const ShownBox expected =
        opensAsAFile ? kCorrupted
                     : ShownBox{kCaption, "Preset file '" + path +
                                              "' could not be opened.\nPlease backup your "
                                              "settings and reinstall."};
    PluginTools tools;
    tools.initByteOrder();
    FakeEffect effect;
    BoxRecorder recorder;
    EXPECT_FALSE(tools.loadBank(path.c_str(), kCaption, &effect));
    EXPECT_EQ(recorder.boxes, std::vector<ShownBox>{expected});
    EXPECT_EQ(effect.programSelections, 0);
}

}  // namespace
