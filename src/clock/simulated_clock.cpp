#include "clock/simulated_clock.hpp"

#include <array>
#include <cstdio>

namespace jovilabe {

namespace {

constexpr long double OneSecond = 1.0L / 86400.0L;  // days
constexpr long double NanosecondsPerDay = 86'400'000'000'000.0L;

}  // namespace

std::string DateTimeText(const DateTimeFields& fields) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "Date time    : %4d-%.2d-%.2d %2d:%.2d:%.2d",
                fields.Year, fields.Month, fields.Day, fields.Hour, fields.Minute, fields.Second);
  return buffer.data();
}

std::string StepText(std::int32_t stepMinutes) {
  if (stepMinutes == 0) {
    return "Real time";
  }
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), stepMinutes > 0 ? "+%d min" : "%d min", stepMinutes);
  return buffer.data();
}

void SimulatedClock::StartClock() {
  source_.ReadTimeZone();
  SetToNow();
  display_.EnableTimer();
}

void SimulatedClock::TickClock() {
  const std::int64_t now = source_.SteadyNanoseconds();
  if (stepMinutes_ != 0) {
    Advance(static_cast<long double>(stepMinutes_) / 1440.0L);
    Show();
    RestartReference(now);
    return;
  }
  // Real time is the reference's universal time plus the real time since it, not a sum of
  // ticks: a late tick or a night of suspend leaves no lag, no rounding accumulates, and a
  // switch to or from daylight saving time moves the local moment as the wall clock moves.
  const std::int64_t elapsed = now > referenceNs_ ? now - referenceNs_ : 0;
  const long double universal =
      referenceUniversal_ + static_cast<long double>(elapsed) / NanosecondsPerDay;
  const std::int32_t bias = source_.BiasForUniversal(static_cast<double>(universal));
  SetMoment(static_cast<double>(universal - static_cast<long double>(bias) / 1440.0L), bias);
}

void SimulatedClock::ResetClockToNow() {
  SetToNow();
}

void SimulatedClock::SetToNow() {
  const LocalMoment now = source_.Now();
  const std::int64_t steady = source_.SteadyNanoseconds();
  SetMoment(now.local, now.bias);
  RestartReference(steady);
}

void SimulatedClock::SetMoment(TDateTime local, std::int32_t bias) {
  simDateTime_ = ClampDateTime(local);
  if (simDateTime_ == local) {
    Show(bias);
  } else {
    Show();  // held at a bound of the calendar: the bias of the moment held to
  }
}

void SimulatedClock::RestartReference(std::int64_t steadyNs) noexcept {
  referenceNs_ = steadyNs;
  referenceUniversal_ =
      static_cast<long double>(simDateTime_) + static_cast<long double>(bias_) / 1440.0L;
}

void SimulatedClock::SetClockStep(std::int16_t position) {
  stepMinutes_ = std::int32_t{position} * 10;
  display_.WriteStepText(StepText(stepMinutes_));
}

bool SimulatedClock::SetClockFromFields(int year, int month, int day, int hour, int minute) {
  // The fields take the values given, as 16-bit numbers, before the date is checked.
  fields_.Year = static_cast<std::uint16_t>(year);
  fields_.Month = static_cast<std::uint16_t>(month);
  fields_.Day = static_cast<std::uint16_t>(day);
  fields_.Hour = static_cast<std::uint16_t>(hour);
  fields_.Minute = static_cast<std::uint16_t>(minute);
  const auto moment = EncodeDateTime(fields_.Year, fields_.Month, fields_.Day, fields_.Hour,
                                     fields_.Minute, fields_.Second, fields_.MSec);
  if (!moment) {
    return false;
  }
  simDateTime_ = *moment;
  const std::int64_t steady = source_.SteadyNanoseconds();
  // The set moment is shown one step later: exactly one second in real time.
  Advance(stepMinutes_ != 0 ? static_cast<long double>(stepMinutes_) / 1440.0L : OneSecond);
  Show();
  RestartReference(steady);
  return true;
}

void SimulatedClock::Advance(long double days) noexcept {
  simDateTime_ = ClampDateTime(static_cast<double>(static_cast<long double>(simDateTime_) + days));
}

void SimulatedClock::Show(std::optional<std::int32_t> bias) {
  fields_ = DecodeDateTime(simDateTime_);
  // A moment derived from universal time brings its bias; one set as local time takes the
  // zone rules' bias for it.
  bias_ = bias ? *bias : source_.BiasForLocal(fields_);
  display_.WriteDateTimeText(DateTimeText(fields_));
  display_.RefreshSky();
}

}  // namespace jovilabe
