// Loading and saving a settings file of many keys: both must stay linear in the number of
// lines (a file of 60,000 keys once took most of a minute before the window opened).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/genSettings.h"

namespace {

std::string ManyKeys(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "key" + std::to_string(i) + " " + std::to_string(i) + "\r\n";
  return text;
}

void BM_LoadSettings(benchmark::State& state) {
  const std::string text = ManyKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearSettings();
    LoadSettingsText(text);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSettings)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SaveSettings(benchmark::State& state) {
  const std::string text = ManyKeys(static_cast<int>(state.range(0)));
  ClearSettings();
  LoadSettingsText(text);
  for (auto _ : state) benchmark::DoNotOptimize(SettingsSaveText(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveSettings)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
