// The 2D renderer: owns the GL context of the game window, writes the driver information to
// the log, keeps the projection of cg2DRight x cg2DTop scene units over the whole client area,
// and sets the fixed GL state every Draw relies on. Exactly one exists; the main routine creates
// it before the window and frees it last. Free of GL so engine code can include it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform_window.h"

class TGLBackend;

struct TDriverInfo {
  std::string VendorName;
  std::string RendererName;
  std::string Version;
  std::string Extensions;
};

// The lines CreateDevice logs for the driver: banners, the four strings, and the extensions
// with every blank turned into a carriage return so each name stands on a line of its own.
std::vector<std::string> RenderInfoLines(const TDriverInfo& info);

// A rectangle of the client area in GL's pixels (origin at the bottom-left corner).
struct TViewRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The world rectangle the client area shows, in scene units.
struct TSceneView {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
};
// Left is -(right div 2) with a centred origin (so an odd width puts the origin half a unit
// left of the true centre), 0 otherwise; likewise for the bottom. Reshape moves the projection
// by these halves.
TSceneView SceneView(int32_t sceneRight, int32_t sceneTop, bool centerXY);

// The largest rectangle of the proportions aspect (height / width) centred in a client area,
// in GL's pixels: a replay shows its game at the shape it was recorded in. An aspect that is
// not a positive number, or an empty client area, gives the whole client area.
TViewRect AspectView(int clientWidth, int clientHeight, double aspect);

class TGEN2DRender {
 public:
  // Logs "2D render begin creating..."; no GL call.
  TGEN2DRender();
  ~TGEN2DRender();
  TGEN2DRender(const TGEN2DRender&) = delete;
  TGEN2DRender& operator=(const TGEN2DRender&) = delete;

  // Window creation asks for this before it makes the window (double-buffered RGB of the
  // window's colour depth, no alpha, stencil or accumulation): 0 depth bits, whatever
  // cgZDepth says, since nothing tests depth.
  int DepthBits() const;

  // Window creation, right after the window exists: creates the context and makes it current,
  // fills DriverInfo, logs the RENDER INFO block and installs the GL drawing backend. False
  // when no context could be made current; the window is left to the caller, which closes it
  // and logs.
  bool CreateDevice(TWindowHandle window);
  // Every size change (client pixels): AspectRatio, viewport and the scene projection.
  void Reshape(int width, int height);
  // The same for a scene shown in part of the client area (full screen at the desktop's size
  // keeps the window's proportions); the rest, the bars, stays black.
  void ReshapeView(const TViewRect& view, int clientWidth, int clientHeight);
  // Shows the scene at these proportions (height / width) in the middle of the client area,
  // with black bars, until it is given nullopt: then the view of the last reshape comes back.
  // AspectRatio follows the shown proportions. Cheap when nothing changes (called every frame).
  void ShowAtAspect(std::optional<double> aspect);
  // Game start, once: black clear colour, texturing, alpha blending, alpha test > 0, no depth
  // test, flat shading.
  void SetInitialState();
  // Shutdown: drops the drawing backend, deletes the context, leaves full screen. The window
  // stays; its owner destroys it.
  void ReleaseDevice(TWindowHandle window);

  // Each frame: clear the colour buffer; after the draw pass clear the bars outside the view
  // and flush.
  void ClearFrame();
  void FlushFrame();
  // The frame just drawn (back buffer), width x height client pixels as RGB rows, top row
  // first. False without a context.
  bool ReadFrame(int width, int height, std::vector<uint8_t>& rgb) const;

  bool HasDevice() const { return context_ != nullptr; }
  // The context CreateDevice made current (nullptr before and after).
  TGLContextHandle Context() const { return context_; }

  TDriverInfo DriverInfo;

 private:
  void ClearBars();
  // Puts the shown rectangle (the reshaped view, or the fixed aspect's) into GL.
  void ApplyView();

  TGLContextHandle context_ = nullptr;
  TViewRect view_;
  TViewRect shown_;
  std::optional<double> fixed_aspect_;
  int client_width_ = 0;
  int client_height_ = 0;
  std::unique_ptr<TGLBackend> backend_;
};

// The renderer of the running main routine (nullptr outside it).
TGEN2DRender* MainRender();
void SetMainRender(TGEN2DRender* render);
