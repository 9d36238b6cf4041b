#include "gl_stand_in.h"

#include <algorithm>
#include <cstring>
#include <string>

TGLRecord gl;

namespace {

// GL_ARB_fragment_program's entry points, found by name as a driver's would be.
void StandInGenPrograms(GLsizei, GLuint* names) {
  *names = 900 + static_cast<GLuint>(gl.programTexts.size());
  // Indexing the map inserts an empty text for the new name, so the next call sees one more entry
  // and names run 900, 901, 902 and so on.
  gl.programTexts[*names];
}
void StandInBindProgram(GLenum, GLuint name) {
  gl.boundProgram = name;
}
void StandInProgramString(GLenum, GLenum, GLsizei length, const void* text) {
  ++gl.programsMade;
  // The text is stored under whichever program is bound, copied for exactly `length` bytes, so it
  // needs no terminator.
  gl.programTexts[gl.boundProgram].assign(static_cast<const char*>(text), static_cast<size_t>(length));
}
}  // namespace

// Any name other than these three gets nullptr, as a loader gives for an entry point it lacks.
void* StandInProcs(const char* name) {
  const std::string wanted = name;
  if (wanted == "glGenProgramsARB") return reinterpret_cast<void*>(&StandInGenPrograms);
  if (wanted == "glBindProgramARB") return reinterpret_cast<void*>(&StandInBindProgram);
  if (wanted == "glProgramStringARB") return reinterpret_cast<void*>(&StandInProgramString);
  return nullptr;
}


// The stand-ins, with GL's own signatures. The scene's projection (-50..50 both ways onto
// -1..1) and an identity model-view are what the batch reads back.
extern "C" {
void glGetFloatv(GLenum name, GLfloat* m) {
  // Elements 0, 5, 10 and 15 of the 16 (i % 5 == 0) are set to 1, which gives the identity.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  if (name == GL_PROJECTION_MATRIX) {
    // A scale of 0.02 maps -50..50 onto -1..1: 50 * 0.02 = 1.
    m[0] = 0.02f;
    m[5] = 0.02f;
    m[10] = -1.0f;
  }
}
void glBindTexture(GLenum, GLuint texture) {
  (gl.activeUnit == GL_TEXTURE1 ? gl.bound1 : gl.bound) = texture;
}
void glActiveTexture(GLenum unit) {
  gl.activeUnit = unit;
}
// Coordinates for unit 1 go to s1/t1; every other unit writes s/t, the same fields glTexCoord2f
// uses.
void glMultiTexCoord2f(GLenum unit, GLfloat s, GLfloat t) {
  (unit == GL_TEXTURE1 ? gl.s1 : gl.s) = s;
  (unit == GL_TEXTURE1 ? gl.t1 : gl.t) = t;
}
const GLubyte* glGetString(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION      ? gl.version
                                          : name == GL_EXTENSIONS ? gl.extensions
                                                                  : "");
}
void glBlendFunc(GLenum source, GLenum destination) {
  gl.blendSource = source;
  gl.blendDestination = destination;
}
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  gl.scissorBox = {x, y, width, height};
}
void glBegin(GLenum) {
  gl.quadPrograms.push_back(gl.program);
  // Reading the text only while a program is on means a disabled program records an empty string.
  gl.quadProgramTexts.push_back(gl.program ? gl.programTexts[gl.boundProgram] : std::string());
  // Indexing inserts 0 for a texture never given a base level, which matches GL's default.
  gl.quadBaseLevels.push_back(gl.baseLevels[gl.bound]);
  gl.quadScissors.push_back(gl.scissor ? gl.scissorBox : std::vector<GLint>{});
  gl.quadStates.push_back({gl.blend, gl.alphaTest});
  gl.quadUnit1.push_back({gl.bound1, gl.unit1Enabled});
  gl.quadTextures.push_back(gl.bound);
  // callOutsidePrimitive starts true and turns false on a nested begin, an end with no begin, or a
  // vertex outside a primitive; nothing here turns it back to true.
  if (gl.inPrimitive) gl.callOutsidePrimitive = false;
  gl.inPrimitive = true;
  ++gl.begins;
}
void glEnd() {
  if (!gl.inPrimitive) gl.callOutsidePrimitive = false;
  gl.inPrimitive = false;
  ++gl.ends;
}
void glPushMatrix() {
  ++gl.matrixChanges;
}
void glPopMatrix() {
  ++gl.matrixChanges;
}
void glTranslatef(GLfloat, GLfloat, GLfloat) {
  ++gl.matrixChanges;
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  gl.colour = TColor{r, g, b, a};
}
void glTexCoord2f(GLfloat s, GLfloat t) {
  gl.s = s;
  gl.t = t;
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat) {
  if (!gl.inPrimitive) gl.callOutsidePrimitive = false;
  // Each vertex takes the current coordinates and colour; z is dropped.
  gl.vertices.push_back({x, y, gl.s, gl.t, gl.colour, gl.s1, gl.t1});
}
void glVertex2f(GLfloat x, GLfloat y) {
  glVertex3f(x, y, 0);
}
void glMatrixMode(GLenum) {}
void glLoadIdentity() {}
void glEnableClientState(GLenum) {
  // Net count, so it is back at zero only when every enable was matched by a disable.
  ++gl.enabledArrays;
}
void glDisableClientState(GLenum) {
  --gl.enabledArrays;
}
void glVertexPointer(GLint size, GLenum, GLsizei stride, const void* first) {
  gl.vertexArray = {size, stride, static_cast<const GLfloat*>(first)};
}
void glTexCoordPointer(GLint size, GLenum, GLsizei stride, const void* first) {
  gl.texCoordArray = {size, stride, static_cast<const GLfloat*>(first)};
}
void glColorPointer(GLint size, GLenum, GLsizei stride, const void* first) {
  gl.colourArray = {size, stride, static_cast<const GLfloat*>(first)};
}
// Reads the arrays as the driver would: each corner's floats at its stride.
void glDrawArrays(GLenum, GLint first, GLsizei count) {
  gl.quadScissors.push_back(gl.scissor ? gl.scissorBox : std::vector<GLint>{});
  gl.quadStates.push_back({gl.blend, gl.alphaTest});
  gl.drawFilters.push_back(gl.filters[gl.bound]);
  if (gl.inPrimitive) gl.callOutsidePrimitive = false;
  ++gl.arrayDraws;
  auto at = [](const TArrayPointer& array, GLint i) {
    // Element i lies i * stride bytes past the first float; with a stride of 20, element 2 starts
    // at byte 40.
    return reinterpret_cast<const GLfloat*>(reinterpret_cast<const char*>(array.first) + i * array.stride);
  };
  for (GLint i = first; i < first + count; ++i) {
    const GLfloat* v = at(gl.vertexArray, i);
    const GLfloat* st = at(gl.texCoordArray, i);
    const GLfloat* c = at(gl.colourArray, i);
    // Vertices from arrays leave the second unit's coordinates at their default of 0.
    gl.vertices.push_back({v[0], v[1], st[0], st[1], TColor{c[0], c[1], c[2], c[3]}});
  }
}
void glEnable(GLenum cap) {
  // GL_TEXTURE_2D is tracked only on unit 1; texturing on unit 0 is not recorded.
  if (cap == GL_TEXTURE_2D && gl.activeUnit == GL_TEXTURE1) gl.unit1Enabled = true;
  if (cap == GL_BLEND) gl.blend = true;
  if (cap == GL_ALPHA_TEST) gl.alphaTest = true;
  if (cap == GL_SCISSOR_TEST) gl.scissor = true;
  if (cap == GL_FRAGMENT_PROGRAM_ARB) gl.program = true;
}
void glDisable(GLenum cap) {
  if (cap == GL_TEXTURE_2D && gl.activeUnit == GL_TEXTURE1) gl.unit1Enabled = false;
  if (cap == GL_BLEND) gl.blend = false;
  if (cap == GL_ALPHA_TEST) gl.alphaTest = false;
  if (cap == GL_SCISSOR_TEST) gl.scissor = false;
  if (cap == GL_FRAGMENT_PROGRAM_ARB) gl.program = false;
}
// Texture uploads: names handed out in turn, every call succeeds, a power-of-two size is
// uploaded as it is; RGBA texels are kept and read back.
void glGenTextures(GLsizei, GLuint* names) {
  *names = gl.nextName++;
}
void glGetTexLevelParameteriv(GLenum, GLint, GLenum name, GLint* value) {
  const auto found = gl.textures.find(gl.bound);
  *value = found == gl.textures.end() ? 0
           : name == GL_TEXTURE_WIDTH ? found->second.width
                                      : found->second.height;
}
// Level 0 in the format asked for (from its RGBA record); a higher level as it was uploaded.
void glGetTexImage(GLenum, GLint level, GLenum format, GLenum, void* pixels) {
  // Counted before the failure check, so failed reads are counted too.
  ++gl.texelReads;
  if (gl.texelReadsFail) {
    // Writes no texels and leaves the error for the next glGetError.
    gl.pendingError = GL_INVALID_OPERATION;
    return;
  }
  auto* out = static_cast<uint8_t*>(pixels);
  if (level > 0) {
    // Every matching upload is copied in turn, so a later upload of the same level overwrites an
    // earlier one.
    for (const TGLRecord::TLevelUpload& upload : gl.levelUploads) {
      if (upload.texture == gl.bound && upload.level == level)
        std::copy(upload.texels.begin(), upload.texels.end(), out);
    }
    return;
  }
  // Indexing inserts an empty record for an unknown texture, and then nothing is written.
  const TUploadedTexture& texture = gl.textures[gl.bound];
  const size_t channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
  for (size_t i = 0; i < texture.rgba.size() / 4; ++i) {
    const uint8_t* rgba = &texture.rgba[i * 4];
    if (channels == 1) {
      // A one-channel read gives the alpha byte of each texel.
      out[i] = rgba[3];
    } else {
      std::copy_n(rgba, channels, out + i * channels);
    }
  }
}
// A 1000 x 1000 viewport; every other number asked for (the largest texture) is 4096.
void glGetIntegerv(GLenum name, GLint* value) {
  // Lets a test make the driver reject a program at a chosen position.
  if (name == GL_PROGRAM_ERROR_POSITION_ARB) {
    *value = gl.programErrorAt;
    return;
  }
  if (name == GL_VIEWPORT) {
    value[0] = value[1] = 0;
    value[2] = value[3] = 1000;
    return;
  }
  *value = 4096;
}
void glReadBuffer(GLenum) {}
void glCopyTexSubImage2D(GLenum, GLint, GLint, GLint, GLint x, GLint y, GLsizei width, GLsizei height) {
  // Only the source rectangle of each copy is recorded.
  gl.copies.push_back({x, y, width, height});
}
GLenum glGetError() {
  // One error is held at a time; reading it clears it.
  const GLenum error = gl.pendingError;
  gl.pendingError = GL_NO_ERROR;
  return error;
}
void glTexEnvi(GLenum, GLenum, GLint) {}
void glTexParameteri(GLenum, GLenum name, GLint value) {
  if (name == GL_TEXTURE_BASE_LEVEL) gl.baseLevels[gl.bound] = value;
  // The magnifying filter goes in first and the minifying filter in second, for the bound texture.
  if (name == GL_TEXTURE_MAG_FILTER) gl.filters[gl.bound].first = value;
  if (name == GL_TEXTURE_MIN_FILTER) gl.filters[gl.bound].second = value;
}
void glPixelStorei(GLenum, GLint) {}
// Uploads keep their texels as GL gives them back: an alpha-only texture reads back black.
void glTexImage2D(GLenum, GLint level, GLint internal, GLsizei width, GLsizei height, GLint, GLenum source,
                  GLenum, const void* pixels) {
  // A call that only allocates storage records nothing, so the size queries then give 0.
  if (!pixels) return;
  const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t channels = source == GL_RGBA ? 4 : source == GL_RGB ? 3 : 1;
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  if (level > 0) {
    // Higher levels are kept as given, not converted to RGBA.
    gl.levelUploads.push_back({gl.bound, level, internal, width, height, source,
                               std::vector<uint8_t>(bytes, bytes + texels * channels)});
    return;
  }
  gl.uploadedFormat = internal;
  // Holds the raw bytes of the last level-0 upload in its own format.
  gl.uploaded.assign(bytes, bytes + texels * channels);
  std::vector<uint8_t> rgba(texels * 4, 0);
  for (size_t i = 0; i < texels; ++i) {
    // An alpha source fills only the alpha byte, leaving red, green and blue at 0, which is why it
    // reads back black.
    if (source == GL_ALPHA) rgba[i * 4 + 3] = bytes[i];
    if (source == GL_RGBA) std::copy_n(bytes + i * 4, 4, &rgba[i * 4]);
  }
  // An RGB upload gets no texture record, so size queries and texel reads treat it as absent.
  if (source == GL_RGBA || source == GL_ALPHA) gl.textures[gl.bound] = {width, height, rgba};
}
void glDeleteTextures(GLsizei, const GLuint* names) {
  gl.deleted.push_back(*names);
}
}

