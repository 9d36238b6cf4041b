// Desktop services: message boxes, the shell's "open" of a document, directory listing and
// loadable modules.
#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_log.h"

extern char** environ;

namespace {
bool g_under_harness = false;

struct DirCloser {
  void operator()(DIR* dir) const {
    if (dir) closedir(dir);
  }
};
}  // namespace

bool PlatformUnderHarness() {
  return g_under_harness;
}

void PlatformSetUnderHarness(bool underHarness) {
  g_under_harness = underHarness;
  // The display-mode chooser is a module of its own: it learns from the environment that
  // nobody is there to answer its questions.
  if (underHarness) {
    setenv("BF_HARNESS", "1", 1);
  } else {
    unsetenv("BF_HARNESS");
  }
}

void PlatformMessageBox(const std::string& text, const std::string& caption) {
  // An automated run must never wait for a click: the box goes to the log instead.
  if (g_under_harness) {
    PlatformLog("MessageBox: " + caption + ": " + text);
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr) != 0) {
    PlatformLog("MessageBox: " + caption + ": " + text);
  }
}

void PlatformShellOpen(const std::string& file) {
  struct stat info;
  if (stat(file.c_str(), &info) != 0) return;  // no such document: nothing to open
  if (g_under_harness) {
    PlatformLog("Shell open: " + file);
    return;
  }
  std::string argument = file;
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
  // Nobody waits for the document to open; a helper thread collects the child when it ends.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

std::vector<std::string> PlatformListFiles(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> files;
  std::unique_ptr<DIR, DirCloser> handle(opendir(dir.empty() ? "." : dir.c_str()));
  if (!handle) return files;
  while (const dirent* entry = readdir(handle.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat info;
    const std::string path = (dir.empty() || dir.back() == '/') ? dir + name : dir + "/" + name;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files.push_back(name);
  }
  // Names compare with a-z folded to A-Z (nothing else folded); equal names by their bytes.
  const auto upper = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
  };
  const auto foldedLess = [&upper](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&upper](char x, char y) { return upper(x) < upper(y); });
  };
  std::sort(files.begin(), files.end(), [&foldedLess](const std::string& a, const std::string& b) {
    if (foldedLess(a, b)) return true;
    if (foldedLess(b, a)) return false;
    return a < b;
  });
  return files;
}

TPlatformModule::~TPlatformModule() {
  Unload();
}

bool TPlatformModule::Load(const std::string& path) {
  Unload();
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr;
}

void* TPlatformModule::Symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

void TPlatformModule::Unload() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}
