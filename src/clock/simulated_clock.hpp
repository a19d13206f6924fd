#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clock/date_time.hpp"
#include "clock/time_source.hpp"

namespace jovilabe {

// "Date time    : %4d-%.2d-%.2d %2d:%.2d:%.2d" of the fields (milliseconds not shown).
std::string DateTimeText(const DateTimeFields& fields);

// "Real time" for 0, else "+%d min" or "%d min" with the minutes.
std::string StepText(std::int32_t stepMinutes);

// The one simulated moment the window shows, in local civil time, and its step per tick.
//
// Every change of the moment breaks it down into calendar fields; whoever shows the clock
// writes the date-time text and runs the refresh after each operation. The moment advances in
// universal time and is shown as local time under the offset in force then. It is held within the
// years 1 to 9999: a tick that would carry it past 0001-01-01 00:00:00.000 or 9999-12-31
// 23:59:59.999 stops there, and stepping the other way goes on from that bound.
class SimulatedClock {
 public:
  explicit SimulatedClock(TimeSource& source) noexcept : source_(source) {}

  // Reads the time zone and sets the moment to the present.
  void StartClock();
  // Advances the moment by one step of universal time, so the local moment
  // follows a daylight-saving switch as a wall clock does. A step of minutes is counted from
  // the moment last set, reset or given a new step; in real time the step is the real time
  // that passed since the previous tick, or since that moment.
  void TickClock();
  // Sets the moment to the present; the step stays.
  void ResetClockToNow();
  // Sets the step from the step control's position (-40 to 40, tens of minutes). The moment
  // stays until the next tick.
  void SetClockStep(std::int16_t position);
  // Sets the moment to a local date, hour and minute, keeping the second and millisecond last
  // shown, and moves it one step of universal time on. Fails on a date or time that does not
  // exist; the moment then stays as it was, while the five fields hold the values given until
  // the moment next changes.
  bool SetClockFromFields(int year, int month, int day, int hour, int minute);
  // Sets the moment to a universal time (seconds since 1970-01-01 00:00 UTC), taken as local
  // time under the offset in force then; the step stays, and the clock counts on from it.
  void SetClockToUniversal(std::int64_t utcSeconds);

  [[nodiscard]] TDateTime SimDateTime() const noexcept { return simDateTime_; }
  [[nodiscard]] const DateTimeFields& Fields() const noexcept { return fields_; }
  [[nodiscard]] std::int32_t StepMinutes() const noexcept { return stepMinutes_; }
  // Minutes with universal time = local time + Bias, for the moment last shown.
  [[nodiscard]] std::int32_t Bias() const noexcept { return bias_; }

 private:
  void TakeStep(std::int64_t steadyNs);
  void SetToNow();
  // Takes the local moment of a universal time (days) under the bias in force then.
  void SetUniversal(long double universal, std::int64_t steadyNs);
  // Takes a local moment with its bias; false when it lay beyond the calendar and was held.
  bool SetMoment(TDateTime local, std::int32_t bias);
  // The clock counts on from here: the moment shown now, in universal time, at this steady time.
  void RestartReference(std::int64_t steadyNs) noexcept;
  // Breaks the moment down into the calendar fields and takes its bias.
  void BreakDown(std::optional<std::int32_t> bias = std::nullopt);

  TimeSource& source_;
  TDateTime simDateTime_ = 0.0;
  DateTimeFields fields_{};
  std::int32_t stepMinutes_ = 0;
  std::int32_t bias_ = 0;
  std::int64_t referenceNs_ = 0;           // steady time of the last set, reset or new step
  long double referenceUniversal_ = 0.0L;  // the moment then, universal time, in days
  std::int64_t referenceUniversalMs_ = 0;  // the same in whole milliseconds, as shown
  std::int64_t steps_ = 0;                 // steps of StepMinutes taken since then
  std::int64_t shownNs_ = 0;               // steady time of the moment shown
};

}  // namespace jovilabe
