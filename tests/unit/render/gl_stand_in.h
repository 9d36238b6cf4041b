// Stand-ins for the GL entry points the backend calls, linked into the render tests instead
// of the driver's: they record the vertices, the state at each draw, the uploads and the
// copies in `gl`, which each test resets. No display is needed.
#pragma once

#include <GL/gl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/genDraw.h"

struct TRecordedVertex {
  float x, y, s, t;
  TColor colour;
  float s1 = 0, t1 = 0;  // the second texture unit's coordinates
};

// What an array pointer was set to.
struct TArrayPointer {
  GLint size = 0;
  GLsizei stride = 0;
  const GLfloat* first = nullptr;
};

struct TUploadedTexture {
  GLsizei width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct TGLRecord {
  int begins = 0;
  int ends = 0;
  int arrayDraws = 0;
  int enabledArrays = 0;  // client arrays left on
  int matrixChanges = 0;  // pushes, pops, translates
  bool inPrimitive = false;
  bool callOutsidePrimitive = true;  // begin/end properly paired and never nested
  GLuint bound = 0;
  GLenum blendSource = 0, blendDestination = 0;
  TColor colour;
  float s = 0, t = 0;
  std::vector<TRecordedVertex> vertices;
  bool blend = true, alphaTest = true;            // the renderer's fixed state
  std::vector<std::pair<bool, bool>> quadStates;  // blend, alpha test at each glBegin or draw
  GLuint nextName = 1;
  GLint uploadedFormat = 0;  // the internal format and texels of the last upload
  std::vector<uint8_t> uploaded;
  TArrayPointer vertexArray, texCoordArray, colourArray;
  std::map<GLuint, TUploadedTexture> textures;
  std::vector<GLuint> quadTextures;        // the texture bound at each glBegin
  std::vector<std::vector<GLint>> copies;  // x, y, width, height of each copy from the frame
  std::vector<GLuint> deleted;
  std::map<GLuint, std::pair<GLint, GLint>> filters;  // each texture's magnifying, minifying filter
  std::vector<std::pair<GLint, GLint>> drawFilters;   // the bound texture's filters at each array draw
  const char* version = "1.3 (stand-in)";
  GLenum activeUnit = GL_TEXTURE0;
  GLuint bound1 = 0;          // the second unit's texture
  bool unit1Enabled = false;  // texturing on the second unit
  float s1 = 0, t1 = 0;
  std::vector<std::pair<GLuint, bool>>
      quadUnit1;  // the second unit's texture, and whether on, at each glBegin
  bool scissor = false;
  std::vector<GLint> scissorBox;                 // x, y, width, height
  std::vector<std::vector<GLint>> quadScissors;  // the box at each glBegin or draw; empty when off
  const char* extensions = "";
  GLint programErrorAt = -1;  // where the driver stopped reading a program; -1 when it took it
  int programsMade = 0;       // programs handed a text
  bool program = false;       // a fragment program on
  std::vector<bool> quadPrograms;  // whether one was on at each glBegin
  GLuint boundProgram = 0;
  std::map<GLuint, std::string> programTexts;  // each program's text, by name
  std::vector<std::string> quadProgramTexts;   // the text of the one on at each glBegin, or ""
  std::map<GLuint, GLint> baseLevels;          // each texture's base level (GL's default 0)
  std::vector<GLint> quadBaseLevels;           // the bound texture's base level at each glBegin
  // Uploads of levels above the first, in order, with their texels as given.
  struct TLevelUpload {
    GLuint texture = 0;
    GLint level = 0, internal = 0;
    GLsizei width = 0, height = 0;
    GLenum format = 0;
    std::vector<uint8_t> texels;
  };
  std::vector<TLevelUpload> levelUploads;
  int texelReads = 0;          // glGetTexImage calls
  bool texelReadsFail = false;  // each read leaves an error instead of texels
  GLenum pendingError = GL_NO_ERROR;
};

extern TGLRecord gl;

// Finds GL_ARB_fragment_program's entry points by name, as a driver's loader would.
void* StandInProcs(const char* name);
