#pragma once
// The one-letter instrument codes that identification yields and that Configuration::Tipo keeps.

namespace senvora::instrument {

inline constexpr char kRecorder6480 = '1'; // single-phase voltage recorder, TORVIK command set
inline constexpr char kClamp718 = '3';     // power-quality clamp meter
inline constexpr char kAnalyser91x = '4';  // handheld analyser, through its vendor library
inline constexpr char kLogger6290 = 'F';   // three-phase logger
inline constexpr char kTorvikNt = 't';     // TORVIK NT analyser
inline constexpr char kTorvikH = 'H';      // a data file with a TORVIK/H header
inline constexpr char kK7R = 'A';          // a data file with a K7Rv05 header
inline constexpr char kBusy = 'L';         // an instrument that answered but is not in Hold mode
inline constexpr char kNone = '?';         // nothing answered

} // namespace senvora::instrument
