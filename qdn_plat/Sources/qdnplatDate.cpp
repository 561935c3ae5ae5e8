#include "qdnplatDate.h"

#include <algorithm>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

boost::posix_time::ptime midnightOf(const boost::gregorian::date& date) {
  return boost::posix_time::ptime(date);
}

boost::posix_time::ptime firstDay() {
  return midnightOf(boost::gregorian::date(1970, 1, 1));
}

enum class Direction { Forward, Back };

// The whole-day shift of `days`, taken toward the earlier date: floor for a
// forward move, ceil for a move back.
int64_t wholeDays(double days, Direction direction) {
  const bool floorIt = direction == Direction::Forward;
  if (days >= 0) return floorIt ? qdn::utils::truncateToZero(days) : qdn::utils::roundAwayFromZero(days);
  return floorIt ? qdn::utils::roundAwayFromZero(days) : qdn::utils::truncateToZero(days);
}

}  // namespace

Date::Date() : cell_(new boost::posix_time::ptime(firstDay())) {}

Date::Date(int16_t year, int16_t month, int16_t day) : cell_(new boost::posix_time::ptime(firstDay())) {
  if (year < 1970) return;
  if (year > 9999) {
    *cell_ = midnightOf(boost::gregorian::date(9999, 12, 31));
    return;
  }
  try {
    *cell_ = midnightOf(boost::gregorian::date(year, qdn::utils::clampInt(month, 1, 12), qdn::utils::clampInt(day, 1, 31)));
  } catch (...) {
    // A day the month does not have: the first date, not the month's end.
  }
}

namespace {

bool allOf(const std::string& token, bool (*isPart)(char)) {
  return !token.empty() && std::all_of(token.begin(), token.end(), isPart);
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `text` has a date's form as the date library's reader splits it:
// tokens apart by any of ",-./ " (a run of them counting as one), the first
// three a year of digits, a month of digits or of letters (its name), and a
// day of digits; what follows the day the reader never looks at. The
// reader's conversion of a number overflows on a token that holds anything
// but digits (a sign, a control byte, a byte of a UTF-8 sequence), so only
// text of this form is handed to it.
bool hasDateForm(const std::string& text) {
  static const char kApart[] = ",-./ ";
  std::string tokens[3];
  size_t at = 0;
  for (std::string& token : tokens) {
    const size_t start = text.find_first_not_of(kApart, at);
    if (start == std::string::npos) return false;
    at = std::min(text.find_first_of(kApart, start), text.size());
    token = text.substr(start, at - start);
  }
  return allOf(tokens[0], isAsciiDigit) && (allOf(tokens[1], isAsciiDigit) || allOf(tokens[1], isAsciiLetter)) &&
         allOf(tokens[2], isAsciiDigit);
}

}  // namespace

Date::Date(const std::string& text) : cell_(new boost::posix_time::ptime(firstDay())) {
  const std::string trimmed = qdn::utils::trim(text);
  if (!hasDateForm(trimmed)) return;
  try {
    *cell_ = midnightOf(boost::gregorian::from_string(trimmed));
  } catch (...) {
  }
}

Date::Date(const Date& other) : cell_(new boost::posix_time::ptime(*other.cell_)) {}

Date::~Date() {
  delete cell_;
}

Date& Date::operator=(const Date& other) {
  if (this != &other) *cell_ = *other.cell_;
  return *this;
}

bool Date::operator==(const Date& other) const {
  return *cell_ == *other.cell_;
}

bool Date::operator!=(const Date& other) const {
  return !(*this == other);
}

namespace {

// `date` moved by `shift` whole days through the clamping constructor. A
// result outside the date library's range (1400-01-01 .. 9999-12-31) gives
// the bound that `later` chooses, not the one crossed. The range is checked
// on 64-bit day numbers, so no shift is cut to the library's 32 bits.
Date shifted(const boost::gregorian::date& date, int64_t shift, bool later) {
  static const int64_t kFirst = boost::gregorian::date(1400, 1, 1).day_number();
  static const int64_t kLast = boost::gregorian::date(9999, 12, 31).day_number();
  const int64_t start = date.day_number();
  if (shift < kFirst - start || shift > kLast - start) return later ? Date(9999, 12, 31) : Date();
  const boost::gregorian::date moved = date + boost::gregorian::days(static_cast<long>(shift));
  const auto ymd = moved.year_month_day();
  return Date(static_cast<int16_t>(ymd.year), static_cast<int16_t>(ymd.month), static_cast<int16_t>(ymd.day));
}

}  // namespace

Date Date::operator-(const Duration& duration) const {
  const double days = duration.days();
  // The shift is at most INT64_MAX days back; its negation cannot overflow.
  const int64_t back = std::max<int64_t>(wholeDays(days, Direction::Back), -INT64_MAX);
  return shifted(cell_->date(), -back, days < 0);
}

Duration Date::difference(const Date& other) const {
  const int64_t days = (cell_->date() - other.cell_->date()).days();
  return Duration(days * 86400, 0);
}

Date& Date::operator-=(const Duration& duration) {
  return *this = *this - duration;
}

Date Date::operator+(const Duration& duration) const {
  const double days = duration.days();
  return shifted(cell_->date(), wholeDays(days, Direction::Forward), days > 0);
}

Date& Date::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string Date::format(const std::string& pattern) const {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    switch (c) {
      case 'D': out += std::string(kDayNames[dayOfWeek()], 3); break;
      case 'l': out += kDayNames[dayOfWeek()]; break;
      case 'N': out += std::to_string(dayOfWeek() == 0 ? 7 : dayOfWeek()); break;
      case 'j': out += std::to_string(day()); break;
      case 'd': writeTwoDigits(out, day()); break;
      case 'z': out += std::to_string(dayOfYear()); break;
      case 'W': out += std::to_string(weekNumber()); break;
      case 'F': out += kMonthNames[month() - 1]; break;
      case 'M': out += std::string(kMonthNames[month() - 1], 3); break;
      case 'n': out += std::to_string(month()); break;
      case 'm': writeTwoDigits(out, month()); break;
      case 't': out += std::to_string(daysInMonth()); break;
      case 'Y': out += std::to_string(year()); break;
      case 'y': {
        const std::string digits = std::to_string(year());
        out += digits.size() > 2 ? digits.substr(2) : std::string();
        break;
      }
      case '\\':
        if (++i < pattern.size()) out += pattern[i];
        break;
      default: out += c;
    }
  }
  return out;
}

int16_t Date::year() const {
  return static_cast<int16_t>(cell_->date().year());
}

void Date::setYear(int16_t year) {
  setParts(qdn::utils::clampInt(year, 1970, 9999), month(), day());
}

int16_t Date::month() const {
  return static_cast<int16_t>(cell_->date().month());
}

void Date::setMonth(int16_t month) {
  setParts(year(), qdn::utils::clampInt(month, 1, 12), day());
}

int16_t Date::day() const {
  return static_cast<int16_t>(cell_->date().day());
}

void Date::setDay(int16_t day) {
  setParts(year(), month(), qdn::utils::clampInt(day, 1, 31));
}

int16_t Date::dayOfWeek() const {
  return static_cast<int16_t>(cell_->date().day_of_week().as_number());
}

int16_t Date::weekNumber() const {
  return static_cast<int16_t>(cell_->date().week_number());
}

int16_t Date::daysInMonth() const {
  return static_cast<int16_t>(cell_->date().end_of_month().day());
}

int16_t Date::dayOfYear() const {
  return static_cast<int16_t>(cell_->date().day_of_year());
}

void Date::setParts(int year, int month, int day) {
  try {
    *cell_ = midnightOf(boost::gregorian::date(year, month, day));
  } catch (...) {
    // A combination that does not exist leaves the date as it was.
  }
}

}  // namespace plat
}  // namespace qdn
