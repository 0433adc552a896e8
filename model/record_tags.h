#pragma once
// The one-letter tags of the record family, named after the record class each one makes. The
// same letters mean other things as instrument codes (model/instrument_codes.h): '1' is a power
// factor record here and the KQ6480 there, so code says which it means by name.

namespace senvora::tag {

inline constexpr char kNone = 'E'; // no record class: the base record
inline constexpr char kMedida = 'M';
inline constexpr char kMedidaHalfCycle = 'G';
inline constexpr char kMedidaPeak = 'Q';
inline constexpr char kMedidaCrestFactor = 'J';
inline constexpr char kMedidaDC = 'm';
inline constexpr char kMedidaFund = 'd';
inline constexpr char kSPower = 'C';
inline constexpr char kPActiva = 'W';
inline constexpr char kPReactiva = 'V';
inline constexpr char kEActiva = 'w';
inline constexpr char kEReactiva = 'v';
inline constexpr char kFactorPotencia = '1';
inline constexpr char kDFactorPotencia = '2';
inline constexpr char kCosenoPhi = '3';
inline constexpr char kDistorsion = 'H';
inline constexpr char kDistorsionW = 'h';
inline constexpr char kMains1 = 'N';
inline constexpr char kMains2 = 'n';
inline constexpr char kMains1V = 'O';
inline constexpr char kMains2V = 'o';
inline constexpr char kPerfilRMS = 'R';
inline constexpr char kTransitorio = 'T';
inline constexpr char kEspectro = 'A';
inline constexpr char kEspectroW = 'a';
inline constexpr char kInterEspectro = 'i';
inline constexpr char kPst = 'K';
inline constexpr char kPlt = 'L';
inline constexpr char kPst1min = 'k';
inline constexpr char kPF5 = '5';
inline constexpr char kDesequilibrio = 'U';
inline constexpr char kDesequilibrioVzero = 'u';
inline constexpr char kDesequilibrioAneg = 'x';
inline constexpr char kDesequilibrioAzero = 't';
inline constexpr char kFrecuencia = 'F';
inline constexpr char kSequencePosVolt = 'Y';
inline constexpr char kSequenceNegVolt = 'Z';
inline constexpr char kSequenceZeroVolt = 'X';
inline constexpr char kSequencePosAmp = 'y';
inline constexpr char kSequenceNegAmp = 'z';
inline constexpr char kSequenceZeroAmp = '9';
inline constexpr char kVRT = 'S';
inline constexpr char kMapaDeBits = 'B';
inline constexpr char kDip = 'D';
inline constexpr char kPico = 'P';
inline constexpr char kInterrupcion = 'I';
inline constexpr char kSinMedidas = 'j';

} // namespace senvora::tag
