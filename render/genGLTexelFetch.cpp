#include "render/genGLTexelFetch.h"

#include <cstring>

namespace {

// The texel of unit 0 at the first texture coordinate, taken as it stands (no division by q).
constexpr char kProgram[] =
    "!!ARBfp1.0\n"
    "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
    "END\n";

// Whether the extension string lists this name as a whole word.
bool HasExtension(const char* name) {
  const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == all || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

bool TGLTexelFetch::Make() {
  if (!loader_ || !HasExtension("GL_ARB_fragment_program")) return false;
  gen_programs_ = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(loader_("glGenProgramsARB"));
  bind_program_ = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(loader_("glBindProgramARB"));
  program_string_ = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(loader_("glProgramStringARB"));
  if (!gen_programs_ || !bind_program_ || !program_string_) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  gen_programs_(1, &program_);
  if (program_ == 0) return false;
  bind_program_(GL_FRAGMENT_PROGRAM_ARB, program_);
  program_string_(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(sizeof kProgram - 1),
                  kProgram);
  // A program the driver refused leaves an error and the place it stopped reading.
  GLint errorAt = -1;
  glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorAt);
  return glGetError() == GL_NO_ERROR && errorAt == -1;
}

bool TGLTexelFetch::Begin() {
  if (state_ == TState::Untried) state_ = Make() ? TState::Ready : TState::Unavailable;
  if (state_ != TState::Ready) return false;
  // The only program the game makes stays bound from Make on; turning it on is enough.
  glEnable(GL_FRAGMENT_PROGRAM_ARB);
  on_ = true;
  return true;
}

void TGLTexelFetch::End() {
  if (!on_) return;
  glDisable(GL_FRAGMENT_PROGRAM_ARB);
  on_ = false;
}
