#include "clock/date_time.hpp"

#include <chrono>
#include <cmath>

#include "clock/floor_div.hpp"

namespace jovilabe {

namespace {

constexpr std::int64_t MSecPerDay = 86'400'000;
constexpr std::int64_t MinMSec = -693'593 * MSecPerDay;
constexpr std::int64_t MaxMSec = 2'958'466 * MSecPerDay - 1;

}  // namespace

std::optional<TDateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                        int second, int msec) noexcept {
  using namespace std::chrono;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999) {
    return std::nullopt;
  }
  const year_month_day date{std::chrono::year{year},
                            std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  const std::int64_t days = sys_days{date}.time_since_epoch().count() + UnixEpochDays;
  const std::int64_t msOfDay = ((std::int64_t{hour} * 60 + minute) * 60 + second) * 1000 + msec;
  return static_cast<double>(days) + static_cast<double>(msOfDay) / static_cast<double>(MSecPerDay);
}

TDateTime ClampDateTime(TDateTime moment) noexcept {
  if (!(moment >= MinDateTime)) {
    return MinDateTime;
  }
  return moment > MaxDateTime ? MaxDateTime : moment;
}

std::int64_t MillisecondsOf(TDateTime moment) noexcept {
  const long double scaled = std::round(static_cast<long double>(ClampDateTime(moment)) *
                                        static_cast<long double>(MSecPerDay));
  const auto ms = static_cast<std::int64_t>(scaled);
  return ms < MinMSec ? MinMSec : (ms > MaxMSec ? MaxMSec : ms);
}

DateTimeFields DecodeDateTime(TDateTime moment) noexcept {
  using namespace std::chrono;
  // Round to whole milliseconds first, so that the carry reaches every field at once.
  const std::int64_t ms = MillisecondsOf(moment);
  const std::int64_t days = FloorDiv(ms, MSecPerDay);
  std::int64_t msOfDay = ms - days * MSecPerDay;
  const year_month_day date{sys_days{std::chrono::days{days - UnixEpochDays}}};

  DateTimeFields fields;
  fields.Year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
  fields.Month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
  fields.Day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
  fields.MSec = static_cast<std::uint16_t>(msOfDay % 1000);
  msOfDay /= 1000;
  fields.Second = static_cast<std::uint16_t>(msOfDay % 60);
  msOfDay /= 60;
  fields.Minute = static_cast<std::uint16_t>(msOfDay % 60);
  fields.Hour = static_cast<std::uint16_t>(msOfDay / 60);
  return fields;
}

}  // namespace jovilabe
