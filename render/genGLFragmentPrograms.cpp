#include "render/genGLFragmentPrograms.h"

#include <cstring>

namespace {

// Each program's text, in the order of TFragmentProgram. The fetches take their coordinates
// as they stand (no division by q); the mix leaves alpha as the fixed pipeline's combiner
// does (the backdrop's).
constexpr const char* kTexts[] = {
    "!!ARBfp1.0\n"
    "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
    "END\n",

    "!!ARBfp1.0\n"
    "TEMP backdrop, layer;\n"
    "TEX backdrop, fragment.texcoord[0], texture[0], 2D;\n"
    "TEX layer, fragment.texcoord[1], texture[1], 2D;\n"
    "LRP result.color.xyz, layer.w, layer, backdrop;\n"
    "MOV result.color.w, backdrop.w;\n"
    "END\n",
};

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

bool TGLFragmentPrograms::LoadEntryPoints() {
  if (!loader_ || !HasExtension("GL_ARB_fragment_program")) return false;
  gen_programs_ = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(loader_("glGenProgramsARB"));
  bind_program_ = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(loader_("glBindProgramARB"));
  program_string_ = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(loader_("glProgramStringARB"));
  return gen_programs_ && bind_program_ && program_string_;
}

GLuint TGLFragmentPrograms::Make(TFragmentProgram program) {
  const char* text = kTexts[static_cast<int>(program)];
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  gen_programs_(1, &name);
  if (name == 0) return 0;
  bind_program_(GL_FRAGMENT_PROGRAM_ARB, name);
  program_string_(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(text)),
                  text);
  // A program the driver refused leaves an error and the place it stopped reading.
  GLint errorAt = -1;
  glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorAt);
  return glGetError() == GL_NO_ERROR && errorAt == -1 ? name : 0;
}

bool TGLFragmentPrograms::Begin(TFragmentProgram program) {
  if (!entry_points_) entry_points_ = LoadEntryPoints();
  if (!*entry_points_) return false;
  const int index = static_cast<int>(program);
  if (!tried_[index]) {
    tried_[index] = true;
    names_[index] = Make(program);
  }
  if (names_[index] == 0) return false;
  bind_program_(GL_FRAGMENT_PROGRAM_ARB, names_[index]);
  glEnable(GL_FRAGMENT_PROGRAM_ARB);
  on_ = true;
  return true;
}

void TGLFragmentPrograms::End() {
  if (!on_) return;
  glDisable(GL_FRAGMENT_PROGRAM_ARB);
  on_ = false;
}
