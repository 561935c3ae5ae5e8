// vorlane-host's settings of the Windows layer's network and date:
// --internet-host, --ca-file and --today.
#pragma once

#include <cstdint>
#include <string>

namespace vhost {

// "NAME[:PORT]=ADDRESS[:PORT]": connections for NAME (on PORT, any port when
// left out) go to ADDRESS (on its PORT, the same when left out), which must
// be a loopback address. False, with `problem`, for another form or address.
bool mapInternetHost(const std::string& value, std::string& problem);

// The trusted certificate authorities of HTTPS: a PEM file that must be
// readable. False, with `problem`, when it is not.
bool setInternetCaFile(const std::string& path, std::string& problem);

// "YYYY-MM-DD": the layer's system time becomes noon UTC of that day. False,
// with `problem`, for another form or a day that does not exist.
bool setToday(const std::string& value, std::string& problem);

}  // namespace vhost
