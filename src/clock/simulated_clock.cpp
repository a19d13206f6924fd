#include "clock/simulated_clock.hpp"

#include <array>
#include <cstdio>

namespace jovilabe {

namespace {

constexpr long double OneSecond = 1.0L / 86400.0L;  // days
constexpr long double NanosecondsPerDay = 86'400'000'000'000.0L;
constexpr long double MSecPerDay = 86'400'000.0L;
constexpr std::int64_t MSecPerMinute = 60'000;
constexpr long double SecondsPerDay = 86'400.0L;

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
}

void SimulatedClock::TickClock() {
  const std::int64_t now = source_.SteadyNanoseconds();
  if (stepMinutes_ != 0) {
    TakeStep(now);
    return;
  }
  // Real time is the reference's universal time plus the real time since it, not a sum of
  // ticks: a late tick or a night of suspend leaves no lag, no rounding accumulates, and a
  // switch to or from daylight saving time moves the local moment as the wall clock moves.
  const std::int64_t elapsed = now > referenceNs_ ? now - referenceNs_ : 0;
  SetUniversal(referenceUniversal_ + static_cast<long double>(elapsed) / NanosecondsPerDay, now);
}

void SimulatedClock::TakeStep(std::int64_t steadyNs) {
  // The steps are counted from the reference in whole milliseconds of universal time, so
  // every step is exactly the step's minutes, however many are taken, and the local moment
  // jumps at a switch of offset as a wall clock does.
  ++steps_;
  const std::int64_t universalMs =
      referenceUniversalMs_ + steps_ * std::int64_t{stepMinutes_} * MSecPerMinute;
  SetUniversal(static_cast<long double>(universalMs) / MSecPerDay, steadyNs);
}

void SimulatedClock::ResetClockToNow() {
  SetToNow();
}

void SimulatedClock::SetToNow() {
  const LocalMoment now = source_.Now();
  const std::int64_t steady = source_.SteadyNanoseconds();
  SetMoment(now.local, now.bias);
  shownNs_ = steady;
  RestartReference(steady);
}

void SimulatedClock::SetUniversal(long double universal, std::int64_t steadyNs) {
  const std::int32_t bias = source_.BiasForUniversal(static_cast<double>(universal));
  const bool held =
      !SetMoment(static_cast<double>(universal - static_cast<long double>(bias) / 1440.0L), bias);
  shownNs_ = steadyNs;
  if (held) {
    RestartReference(steadyNs);  // stepping the other way goes on from the bound
  }
}

bool SimulatedClock::SetMoment(TDateTime local, std::int32_t bias) {
  simDateTime_ = ClampDateTime(local);
  if (simDateTime_ == local) {
    BreakDown(bias);
    return true;
  }
  BreakDown();  // held at a bound of the calendar: the bias of the moment held to
  return false;
}

void SimulatedClock::RestartReference(std::int64_t steadyNs) noexcept {
  referenceNs_ = steadyNs;
  referenceUniversal_ =
      static_cast<long double>(simDateTime_) + static_cast<long double>(bias_) / 1440.0L;
  referenceUniversalMs_ = MillisecondsOf(simDateTime_) + std::int64_t{bias_} * MSecPerMinute;
  steps_ = 0;
}

void SimulatedClock::SetClockStep(std::int16_t position) {
  const std::int32_t step = std::int32_t{position} * 10;
  if (step != stepMinutes_) {
    // The new step counts from the moment shown, and real time from when it was shown.
    RestartReference(shownNs_);
    stepMinutes_ = step;
  }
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
  // The set moment is read under the zone rules' bias for it and shown one step later, the
  // step taken in universal time as every tick takes it.
  simDateTime_ = *moment;
  bias_ = source_.BiasForLocal(fields_);
  const std::int64_t steady = source_.SteadyNanoseconds();
  RestartReference(steady);
  if (stepMinutes_ != 0) {
    TakeStep(steady);
    return true;
  }
  // Exactly one second in real time, and real time counts on from there.
  referenceUniversal_ += OneSecond;
  referenceUniversalMs_ += 1000;
  SetUniversal(referenceUniversal_, steady);
  return true;
}

void SimulatedClock::SetClockToUniversal(std::int64_t utcSeconds) {
  const std::int64_t steady = source_.SteadyNanoseconds();
  SetUniversal(static_cast<long double>(UnixEpochDays) +
                   static_cast<long double>(utcSeconds) / SecondsPerDay,
               steady);
  RestartReference(steady);
}

void SimulatedClock::BreakDown(std::optional<std::int32_t> bias) {
  fields_ = DecodeDateTime(simDateTime_);
  // A moment derived from universal time brings its bias; one set as local time takes the
  // zone rules' bias for it.
  bias_ = bias ? *bias : source_.BiasForLocal(fields_);
}

}  // namespace jovilabe
