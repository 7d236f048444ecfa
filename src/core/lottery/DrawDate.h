#pragma once
// Closing dates of issues. The database keeps them as local "yyyy-mm-dd hh:mm:ss" text, so
// comparing the text compares the dates and a bare "yyyy-mm-dd" bound against it means the
// start of that day. In memory they are time_t (0 = no date).
#include <ctime>
#include <string>
#include <string_view>

namespace jdx {

std::string FormatDateTime(std::time_t t); // "yyyy-mm-dd hh:mm:ss", "" for 0
std::string FormatDate(std::time_t t);     // "yyyy-mm-dd", "" for 0
// Accepts "yyyy-mm-dd", "yyyy/m/d" and either followed by " hh:mm[:ss]"; false otherwise.
bool ParseDateTime(std::string_view text, std::time_t& t);
std::time_t MakeLocalDate(int year, int month, int day);
std::time_t StartOfDay(std::time_t t);

// Names the system's zone file in TZ when TZ is unset. Same local time, but the C library
// then stops checking /etc/localtime again on every date conversion (thousands per start).
void PinLocalTimeZone();
std::time_t AddDays(std::time_t day, int days);

} // namespace jdx
