// The way out of the process does not depend on the libraries' exit handlers: a run whose
// process carries an exit handler that never returns (a library's destructor, preloaded here)
// still ends at once with its settings saved. Exit handlers of Mesa, LLVM and the sound
// stack run while nothing of the player's is left to save, and are where a process can hang.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/e2e_run.h"

TEST(SurvivalExit, AnExitHandlerThatNeverReturnsCannotHoldTheGame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run under xvfb-run (./scripts/test.sh does)";
  TE2ERun run;
  const std::string source = run.Root() + "/hang_at_exit.c";
  const std::string library = run.Root() + "/libhang_at_exit.so";
  std::ofstream(source) << "#include <unistd.h>\n"
                           "__attribute__((destructor)) static void HangAtExit(void) {\n"
                           "  for (;;) pause();\n"
                           "}\n";
  // The C compiler of build-essential, which every build of the game has.
  const std::string compile = "cc -shared -fPIC -o '" + library + "' '" + source + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;

  TE2EOptions options;
  options.Frames = 20;
  options.Env.push_back({"LD_PRELOAD", library});
  options.TimeoutSeconds = 60;
  const TE2EResult result = run.Run(options);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_TRUE(HasLogLinesInOrder(result.LogLines,
                                 {"Terminate GENApplication...", "Begin save settings strings... : "}));
}
