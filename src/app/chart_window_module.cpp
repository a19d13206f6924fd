// The chart window's module: its one visible symbol makes the window for the program.
#include "chart_window.hpp"

extern "C" __attribute__((visibility("default"))) QWidget* jovilabe_make_chart_window(
    const jovilabe::ChartWindowHost* host) {
  return new jovilabe::ChartWindow(*host);
}
