/*
 * Checks the text of three command-line settings and hands the result to winauto, the Windows
 * layer. A refused value gives false and a problem text that begins with the option's name, so the
 * caller can print it as it stands. Host redirects are split by splitPort on both sides of the
 * equals sign and must lead to a loopback address, and a date is turned into a FILETIME count
 * before it becomes the system time.
 */
#include "vhNetworkAndDate.h"

#include <arpa/inet.h>
#include <winauto.h>


namespace vhost {

namespace {

// "NAME[:PORT]" with a port of 1..65535 when given; an IPv6 address in
// brackets keeps its colons.
bool splitPort(const std::string& text, std::string& name, uint16_t& port) {
  port = 0;
  const size_t colon = text.rfind(':');
  const bool bracketed = !text.empty() && text[0] == '[';
  // A last colon inside the brackets belongs to the address: "[::1]" has no port, "[::1]:80" has
  // port 80. Without a closing bracket find gives npos, so the text comes here too and fails the
  // test of its last character. An unbracketed "::1" is read as the name ":" with port 1.
  if (colon == std::string::npos || (bracketed && colon < text.find(']'))) {
    name = bracketed ? text.substr(1, text.size() - 2) : text;
    return !name.empty() && (!bracketed || text.back() == ']');
  }
  const std::string digits = text.substr(colon + 1);
  // At most five digits, so stoul cannot overflow and throw; 99999 gets through here and fails the
  // range test.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long value = std::stoul(digits);
  if (value == 0 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  name = text.substr(0, colon);
  if (bracketed) {
    if (name.size() < 2 || name.back() != ']') return false;
    name = name.substr(1, name.size() - 2);
  }
  return !name.empty();
}

bool isLoopback(const std::string& address) {
  if (address == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

bool mapInternetHost(const std::string& value, std::string& problem) {
  const size_t equals = value.find('=');
  std::string name;
  std::string address;
  uint16_t port = 0;
  uint16_t toPort = 0;
  if (equals == std::string::npos || !splitPort(value.substr(0, equals), name, port) ||
      !splitPort(value.substr(equals + 1), address, toPort)) {
    problem = "--internet-host: expected NAME[:PORT]=ADDRESS[:PORT]: " + value;
    return false;
  }
  if (!isLoopback(address)) {
    problem = "--internet-host: not a loopback address: " + address;
    return false;
  }
  winauto::mapInternetHost(name, port, address, toPort);
  return true;
}

bool setInternetCaFile(const std::string& path, std::string& problem) {
  std::string why;
  if (!winauto::setInternetCaFile(path, &why)) {
    problem = "--ca-file: " + why;
    return false;
  }
  return true;
}

bool setToday(const std::string& value, std::string& problem) {
  // Set before the checks so that every early return carries it; success clears it at the end.
  problem = "--today: expected an existing day as YYYY-MM-DD: " + value;
  if (value.size() != 10 || value[4] != '-' || value[7] != '-') return false;
  // With digits alone in these places stoi can neither throw nor take a sign.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (value[i] < '0' || value[i] > '9') return false;
  const int year = std::stoi(value.substr(0, 4));
  const int month = std::stoi(value.substr(5, 2));
  const int day = std::stoi(value.substr(8, 2));
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is tested before it indexes kDays; the order of these conditions matters.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
    return false;
  // Days since 1970-01-01 (the civil calendar's day count).
  const int y = month <= 2 ? year - 1 : year;
  // The year is counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era
  // 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, so days is 584388 + 135080 - 719468 = 0.
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
  // FILETIME: 100 ns since 1601-01-01, which lies 11644473600 s before 1970.
  const int64_t seconds = days * 86400 + 12 * 3600 + 11644473600LL;
  winauto::setSystemTime(seconds * 10000000LL);
  problem.clear();
  return true;
}

}  // namespace vhost
