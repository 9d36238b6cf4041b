// Small fragment programs for the backend's own passes, where the driver has
// GL_ARB_fragment_program; without it, or for a program the driver refuses, those passes are
// drawn by the fixed pipeline as before, to the same pixels.
//
// The fixed pipeline's shader divides every texture coordinate by its q at each pixel and
// mixes two units through the combiner's general form. On llvmpipe (Mesa's software renderer)
// a plain fetch lets a kept copy go back as a row copy instead of being shaded pixel by pixel
// (with the copy in the window's own BGRA layout and no depth buffer: a third of the work),
// and a mix written as one LRP costs less per pixel than the combiner's (about 8 % of the
// menus' pass of backdrop and turning pattern).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <optional>

// Looks up a GL entry point by name in the current context's driver; nullptr when there is
// none.
using TGLProcLoader = void* (*)(const char* name);

enum class TFragmentProgram {
  // Unit 0's texel as it stands: a kept copy put back texel for pixel.
  TexelCopy,
  // Unit 1's layer over unit 0's backdrop, by the layer's alpha (the menus' turning pattern).
  LayerOverBackdrop,
};

class TGLFragmentPrograms {
 public:
  // Without a loader no program is ever made.
  explicit TGLFragmentPrograms(TGLProcLoader loader) : loader_(loader) {}
  TGLFragmentPrograms(const TGLFragmentPrograms&) = delete;
  TGLFragmentPrograms& operator=(const TGLFragmentPrograms&) = delete;

  // Binds the program and turns programs on, making it the first time (the context must be
  // current); false when the driver has no such program, and then no state was changed.
  bool Begin(TFragmentProgram program);
  // Back to the fixed pipeline; nothing when Begin turned nothing on.
  void End();

 private:
  bool LoadEntryPoints();
  GLuint Make(TFragmentProgram program);

  static constexpr int kPrograms = 2;
  TGLProcLoader loader_;
  std::optional<bool> entry_points_;
  // Each program's name once made; 0 until then, and for one the driver refused.
  GLuint names_[kPrograms] = {};
  bool tried_[kPrograms] = {};
  bool on_ = false;
  PFNGLGENPROGRAMSARBPROC gen_programs_ = nullptr;
  PFNGLBINDPROGRAMARBPROC bind_program_ = nullptr;
  PFNGLPROGRAMSTRINGARBPROC program_string_ = nullptr;
};
