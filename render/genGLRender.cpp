#include "render/genGLRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "engine/genSettings.h"
#include "engine/genUtils.h"
#include "platform/platform.h"
#include "render/genDraw.h"
#include "render/genGLBackend.h"

namespace {
TGEN2DRender* g_main_render = nullptr;

std::string GLText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}
}  // namespace

TGEN2DRender* MainRender() {
  return g_main_render;
}
void SetMainRender(TGEN2DRender* render) {
  g_main_render = render;
}

std::vector<std::string> RenderInfoLines(const TDriverInfo& info) {
  std::string extensions = info.Extensions;
  for (char& c : extensions) {
    if (IsBlank(c)) c = '\r';
  }
  return {"====================RENDER INFO==========================",
          "--VENDOR NAME--------------------------------------------",
          info.VendorName,
          "--RENDERER NAME------------------------------------------",
          info.RendererName,
          "--VERSION------------------------------------------------",
          info.Version,
          "--EXTENSIONS---------------------------------------------",
          extensions,
          "\r====================END RENDER INFO=========================="};
}

TSceneView SceneView(int32_t sceneRight, int32_t sceneTop, bool centerXY) {
  TSceneView view;
  const int32_t shiftX = centerXY ? sceneRight / 2 : 0;
  const int32_t shiftY = centerXY ? sceneTop / 2 : 0;
  view.Left = -shiftX;
  view.Right = sceneRight - shiftX;
  view.Bottom = -shiftY;
  view.Top = sceneTop - shiftY;
  return view;
}

TViewRect AspectView(int clientWidth, int clientHeight, double aspect) {
  TViewRect view{0, 0, clientWidth, clientHeight};
  if (clientWidth <= 0 || clientHeight <= 0 || !(aspect > 0.0) || !std::isfinite(aspect)) return view;
  const double fullWidthHeight = clientWidth * aspect;
  if (fullWidthHeight <= clientHeight) {
    view.Height = std::min(clientHeight, static_cast<int>(std::lround(fullWidthHeight)));
    view.Y = (clientHeight - view.Height) / 2;
  } else {
    view.Width = std::min(clientWidth, static_cast<int>(std::lround(clientHeight / aspect)));
    view.X = (clientWidth - view.Width) / 2;
  }
  return view;
}

TGEN2DRender::TGEN2DRender() {
  LogLine("2D render begin creating...");
}

TGEN2DRender::~TGEN2DRender() {
  if (backend_ && &DrawBackend() == backend_.get()) SetDrawBackend(nullptr);
}

int TGEN2DRender::DepthBits() const {
  // Overlap is decided by drawing order alone, so no depth buffer: one would cost memory and,
  // on llvmpipe, turn off its fast paths (texture copies, opaque tiles that drop what they
  // hide, rectangles).
  return 0;
}

bool TGEN2DRender::CreateDevice(TWindowHandle window) {
  LogLine("Create render device...");
  TGLContextHandle context = PlatformCreateGLContext(window);
  if (context && !PlatformMakeCurrent(window, context)) {
    PlatformDeleteGLContext(context);
    context = nullptr;
  }
  if (!context) return false;
  context_ = context;

  DriverInfo.VendorName = GLText(GL_VENDOR);
  DriverInfo.RendererName = GLText(GL_RENDERER);
  DriverInfo.Version = GLText(GL_VERSION);
  DriverInfo.Extensions = GLText(GL_EXTENSIONS);
  for (const std::string& line : RenderInfoLines(DriverInfo)) LogLine(line);

  backend_ = std::make_unique<TGLBackend>(PlatformGLProcAddress);
  SetDrawBackend(backend_.get());
  return true;
}

void TGEN2DRender::Reshape(int width, int height) {
  ReshapeView({0, 0, width, height}, width, height);
}

void TGEN2DRender::ReshapeView(const TViewRect& rect, int clientWidth, int clientHeight) {
  view_ = rect;
  client_width_ = clientWidth;
  client_height_ = clientHeight;
  ApplyView();
}

void TGEN2DRender::ShowAtAspect(std::optional<double> aspect) {
  if (aspect == fixed_aspect_) return;
  fixed_aspect_ = aspect;
  ApplyView();
}

void TGEN2DRender::ApplyView() {
  const TViewRect rect = fixed_aspect_ ? AspectView(client_width_, client_height_, *fixed_aspect_) : view_;
  shown_ = rect;
  // A minimised window reports width 0: the ratio becomes infinite or NaN without a fault and
  // the next real size puts it right. A fixed aspect is the recorded one exactly, not its
  // rounding to pixels.
  AspectRatio =
      fixed_aspect_ ? *fixed_aspect_ : static_cast<double>(rect.Height) / static_cast<double>(rect.Width);
  if (!context_) return;
  glViewport(rect.X, rect.Y, rect.Width, rect.Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const int32_t right = GENSettings.SceneRight;
  const int32_t top = GENSettings.SceneTop;
  gluOrtho2D(0.0, right, 0.0, top);
  // A centred origin moves the scene by the integer halves (the view's left and bottom edges),
  // the same halves the cursor mapping uses.
  if (GENSettings.CenterXY) {
    const TSceneView view = SceneView(right, top, true);
    glTranslatef(static_cast<float>(-view.Left), static_cast<float>(-view.Bottom), 0.0f);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void TGEN2DRender::SetInitialState() {
  if (!context_) return;
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Texels and vertices of alpha exactly 0 are discarded.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  // Overlap is decided by drawing order alone.
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
}

void TGEN2DRender::ReleaseDevice(TWindowHandle window) {
  LogLine("Destroy render device...");
  if (window) {
    if (backend_) SetDrawBackend(nullptr);
    PlatformMakeCurrent(window, nullptr);
    if (context_) {
      PlatformDeleteGLContext(context_);
      context_ = nullptr;
    }
    if (PlatformWindowIsFullScreen(window)) {
      PlatformLeaveFullScreen(window);
      PlatformShowSystemCursor(true);
    }
  }
  backend_.reset();
}

void TGEN2DRender::ClearFrame() {
  if (context_) glClear(GL_COLOR_BUFFER_BIT);
}

void TGEN2DRender::FlushFrame() {
  if (!context_) return;
  ClearBars();
  glFlush();
  if (backend_) backend_->FrameDone();
}

void TGEN2DRender::ClearBars() {
  const TViewRect& view = shown_;
  const int right = view.X + view.Width;
  const int top = view.Y + view.Height;
  if (view.X <= 0 && view.Y <= 0 && right >= client_width_ && top >= client_height_) return;
  // Scenes that draw over the last frame clear nothing, so the bars are cleared here, after
  // the draw pass, in the clear colour (black).
  glEnable(GL_SCISSOR_TEST);
  const TViewRect bars[] = {{0, 0, view.X, client_height_},
                            {right, 0, client_width_ - right, client_height_},
                            {0, 0, client_width_, view.Y},
                            {0, top, client_width_, client_height_ - top}};
  for (const TViewRect& bar : bars) {
    if (bar.Width <= 0 || bar.Height <= 0) continue;
    glScissor(bar.X, bar.Y, bar.Width, bar.Height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

bool TGEN2DRender::ReadFrame(int width, int height, std::vector<uint8_t>& rgb) const {
  if (!context_ || width <= 0 || height <= 0) return false;
  const size_t stride = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> bottomFirst(stride * static_cast<size_t>(height));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
  // GL gives the bottom row first; pictures are stored top row first.
  rgb.resize(bottomFirst.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomFirst.data() + stride * static_cast<size_t>(height - 1 - y), stride,
                rgb.data() + stride * static_cast<size_t>(y));
  }
  return glGetError() == GL_NO_ERROR;
}
