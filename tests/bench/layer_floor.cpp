// The yardstick of scripts/bench.sh's "layers" column: what one window-sized layer costs the
// GL driver on this machine. Each frame clears the window and draws LAYERS quads over all of
// it, each an alpha-blended, linearly filtered texture tinted by the current colour (the
// state most of the game's layers are drawn in: modulate, source alpha / one minus source
// alpha, alpha test above 0), then swaps. After WARMUP frames it prints one line per frame,
// "FRAME WALL_US CPU_US": the wall-clock and process CPU microseconds (every thread, the
// driver's too) from one swap to the next, the same record as the game's --frame-times.
// The bench runs it with 0 and with several layers; the difference per layer is the floor.
//   layer_floor W H LAYERS FRAMES [WARMUP]
#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

int64_t Microseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// A 256 x 256 picture with a soft alpha ramp: every texel is sampled, filtered and blended.
GLuint MakeTexture() {
  constexpr int kSize = 256;
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = static_cast<uint8_t>(128 + (x + y) / 4);
    }
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: layer_floor W H LAYERS FRAMES [WARMUP]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int layers = std::atoi(argv[3]);
  const int frames = std::atoi(argv[4]);
  const int warmup = argc > 5 ? std::atoi(argv[5]) : 20;
  if (width <= 0 || height <= 0 || layers < 0 || frames <= 0 || warmup < 0) {
    std::fprintf(stderr, "layer_floor: sizes and frame counts must be positive\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "layer_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("layer floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "layer_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  MakeTexture();

  int64_t lastWall = 0, lastCpu = 0;
  for (int frame = 1 - warmup; frame <= frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClear(GL_COLOR_BUFFER_BIT);
    for (int layer = 0; layer < layers; ++layer) {
      // A slightly different tint and texture offset per layer, so no two are alike.
      const float shift = static_cast<float>(layer) / 7.0f;
      glColor4f(1.0f, 1.0f - shift / 4.0f, 1.0f, 0.9f);
      glBegin(GL_QUADS);
      glTexCoord2f(shift, 2.0f + shift);
      glVertex2f(0.0f, 1.0f);
      glTexCoord2f(3.0f + shift, 2.0f + shift);
      glVertex2f(1.0f, 1.0f);
      glTexCoord2f(3.0f + shift, shift);
      glVertex2f(1.0f, 0.0f);
      glTexCoord2f(shift, shift);
      glVertex2f(0.0f, 0.0f);
      glEnd();
    }
    SDL_GL_SwapWindow(window);
    const int64_t wall = Microseconds(CLOCK_MONOTONIC);
    const int64_t cpu = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
    if (frame >= 1)
      std::printf("%d %lld %lld\n", frame, static_cast<long long>(wall - lastWall),
                  static_cast<long long>(cpu - lastCpu));
    lastWall = wall;
    lastCpu = cpu;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
