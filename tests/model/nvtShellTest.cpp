// The model reaches the program around it only through the installed shell.
#include <gtest/gtest.h>
#include <vector>
#include "model/nvtShell.h"
#include "nvtModelTestUtil.h"

using namespace nvtTest;

namespace {

// Records what the model asks of the shell.
class RecordingShell : public nvtShell {
public:
  void markEdited() override { ++edited; }
  void showStatus(const wxString& text, int field) override { status.push_back({field, text}); }
  int edited = 0;
  std::vector<std::pair<int, wxString>> status;
};

// Installs a recording shell for one test and puts the previous one back.
class Shell : public ::testing::Test {
protected:
  void SetUp() override { _previous = nvtShell::install(&shell); }
  void TearDown() override { nvtShell::install(_previous); }
  RecordingShell shell;

private:
  nvtShell* _previous = nullptr;
};

}  // namespace

TEST(ShellDoor, WithoutAShellEveryRequestDoesNothing) {
  nvtShell* previous = nvtShell::install(nullptr);
  nvtShell* none = nvtShell::get();
  ASSERT_NE(nullptr, none);
  none->markEdited();
  none->showStatus("x", 0);
  none->define("x", true);
  none->endNoteEdit();
  EXPECT_TRUE(none->getNoteText().empty());
  EXPECT_FALSE(none->dictFind("SANGS").found);
  // The model goes on without one.
  nvtTextManager tm(nullptr);
  addText(tm, "ab");
  nvtTextAtom c = makeAtom('c');
  tm.addTextAtomAt(tm.getText()->begin(), c);
  EXPECT_TRUE(tm.deleteTextAtomAt(tm.getText()->begin()));
  EXPECT_EQ(2u, tm.getText()->size());
  EXPECT_EQ(nullptr, nvtShell::install(previous));
}

TEST(ShellDoor, InstallReturnsThePreviousShell) {
  RecordingShell a, b;
  nvtShell* previous = nvtShell::install(&a);
  EXPECT_EQ(&a, nvtShell::get());
  EXPECT_EQ(&a, nvtShell::install(&b));
  EXPECT_EQ(&b, nvtShell::get());
  EXPECT_EQ(&b, nvtShell::install(previous));
}

// Reading appends without marking; inserting and removing mark the document edited.
TEST_F(Shell, EditsOfTheAtomListMarkTheDocumentEdited) {
  nvtTextManager tm(nullptr);
  addText(tm, "abc");
  EXPECT_EQ(0, shell.edited);
  nvtTextAtom x = makeAtom('x');
  tm.addTextAtomAt(atomAt(tm, 1), x);
  EXPECT_EQ(1, shell.edited);
  EXPECT_TRUE(tm.deleteTextAtomAt(atomAt(tm, 0)));
  EXPECT_EQ(2, shell.edited);
  EXPECT_FALSE(tm.deleteTextAtomAt(tm.getText()->end()));
  EXPECT_EQ(2, shell.edited);
}

TEST_F(Shell, AnAtomShowsItsDiagnosticLineInStatusField0) {
  nvtTextAtom a = makeAtom('q');
  a.debug();
  ASSERT_EQ(1u, shell.status.size());
  EXPECT_EQ(0, shell.status[0].first);
  EXPECT_EQ(a.debugText(), shell.status[0].second);
}
