#include "command_line_options.hpp"

#include <filesystem>
#include <optional>

#include "devices.hpp"

namespace mx {

namespace {

constexpr std::string_view kPairOption = "--pair";
constexpr std::string_view kDocOption = "--doc";
constexpr std::string_view kCoefficientsOption = "--coefficients";
constexpr std::string_view kNoClobberOption = "--no-clobber";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kShortHelpOption = "-h";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kDocumentationExtension = ".doc";

constexpr std::string_view kUsage =
    "Hasznalat: koefax --pair 1|2|3 KOZOS-PONTOK [--doc FAJL] [--coefficients DIRECTORY] [--no-clobber]\n"
    "           koefax --help | --version\n"
    "           koefax                    (a parbeszed a konzolon)\n";

constexpr std::string_view kHelp =
    "koefax: a MERIDAX program transzformacios polinomjainak egyutthatoi kozos pontokbol.\n"
    "\n"
    "Parameterek nelkul a parbeszed indul a konzolon, a megszokott kerdesekkel.\n"
    "Parameterekkel a program nem kerdez: a kozos pontok fajljabol (a fokszam es a\n"
    "pontok szama a fejleceben) mindket iranyban illeszti a polinomot, megirja az\n"
    "egyutthatofajlt es a dokumentacios fajlt, ugyanazt, amit a parbeszed irna,\n"
    "es egy osszefoglalo sort ir a szabvanyos kimenetre.\n"
    "\n"
    "Parok (--pair):\n"
    "  1  EOV - Budapesti sztereografikus   EOV_SZT.POL\n"
    "  2  EOV - Gauss-Kruger                EOV_GAK.POL\n"
    "  3  EOV - WGS-84                      EOV_WGS.POL\n"
    "\n"
    "Kapcsolok:\n"
    "  --pair N               a rendszerpar: 1, 2 vagy 3 (kotelezo)\n"
    "  --doc FAJL             a dokumentacios fajl; nelkule a kozos pontok fajlja\n"
    "                         mellett, .doc kiterjesztessel (pontok.txt -> pontok.doc)\n"
    "  --coefficients DIR     az egyutthatofajl directory-ja (alapertelmezes: az\n"
    "                         aktualis directory)\n"
    "  --no-clobber           meglevo egyutthatofajlt nem ir felul (kilepes 3-mal)\n"
    "  --utf8                 a konzol UTF-8 kodolasu (MERIDAX_ENCODING=utf-8 is)\n"
    "  --help, -h             ez a leiras\n"
    "  --version              a program verzioja\n"
    "A kapcsolo erteke a kovetkezo parameter, vagy '=' utan all (--pair=2).\n"
    "A nevek hossza nincs 35 karakterre korlatozva.\n"
    "\n"
    "Meglevo egyutthatofajlt a program kerdes nelkul cserel le, egeszben: a regi\n"
    "tartalom csak akkor tunik el, ha az uj fajl hibatlanul elkeszult.  A\n"
    "dokumentacio nem kerulhet a kozos pontok fajljaba, egyutthatofajlba, a\n"
    "program sajat bemenetere vagy kimenetere, directory-ba, csovezetekbe.\n"
    "\n"
    "Kimenet, egy sor:\n"
    "  par=1 EOV-SZT fokszam=3 pontok=12 M1=0.012 M2=0.011 durva=0 fajl=EOV_SZT.POL dok=pontok.doc\n"
    "  M1 az EOV -> masik rendszer, M2 a visszafele irany kozephibaja meterben, a\n"
    "  dokumentacio harom tizedesevel ('-', ha nem szamithato); durva: a durva hiba\n"
    "  gyanus kozos pontok szama.  A hibauzenetek a hibakimenetre kerulnek, egy\n"
    "  sorban, a konzol kodlapjan.\n"
    "\n"
    "Kilepesi kodok:\n"
    "  0  az egyutthatok kiirva\n"
    "  1  hiba: a fajl nem olvashato, az illesztes nem megbizhato (szingularis),\n"
    "     a dokumentacio neve elutasitva, a fajl nem irhato\n"
    "  2  hibas parancssor (ismeretlen kapcsolo, hianyzo ertek vagy nev); a\n"
    "     parbeszedben a 2 azt jelenti, hogy a konzol bemenete veget ert\n"
    "  3  a futas vegigment, de egyutthatot nem irt (a fejlec elutasitva, vagy\n"
    "     --no-clobber mellett az egyutthatofajl mar letezik)\n"
    "\n"
    "Pelda:\n"
    "  koefax --pair 3 examples/common_eov_wgs.txt --doc wgs.doc --coefficients adat\n";

struct OptionValue {
  std::string_view name;
  std::optional<std::string_view> inlineValue;  // after "="
};

// "--doc=x.doc" as the option --doc and its value.
OptionValue splitOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

ParsedCommandLine usageError(std::string error) {
  ParsedCommandLine parsed;
  parsed.action = CommandAction::usageError;
  parsed.error = std::move(error);
  return parsed;
}

std::optional<FitPair> pairNamed(std::string_view text) {
  if (text == "1") return FitPair::eovSzt;
  if (text == "2") return FitPair::eovGaussKruger;
  if (text == "3") return FitPair::eovWgs;
  return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  // --help and --version answer whatever else is written.
  for (const std::string_view argument : arguments) {
    if (argument == kEndOfOptions) break;
    if (argument == kHelpOption || argument == kShortHelpOption) return {CommandAction::help, {}, {}};
    if (argument == kVersionOption) return {CommandAction::version, {}, {}};
  }

  ParsedCommandLine parsed;
  parsed.action = CommandAction::fit;
  FitOptions& fit = parsed.fit;
  bool pairGiven = false;
  bool docGiven = false;
  bool coefficientsGiven = false;
  bool optionsEnded = false;
  std::size_t names = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!optionsEnded && argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      if (++names > 1) return usageError("tobb kozos pont fajl van megadva: " + std::string(argument));
      fit.commonPoints = std::string(argument);
      continue;
    }
    const OptionValue option = splitOption(argument);
    if (option.name == kNoClobberOption && !option.inlineValue) {
      fit.noClobber = true;
      continue;
    }
    bool* given = nullptr;
    if (option.name == kPairOption) given = &pairGiven;
    else if (option.name == kDocOption) given = &docGiven;
    else if (option.name == kCoefficientsOption) given = &coefficientsGiven;
    if (given == nullptr) return usageError("ismeretlen kapcsolo: " + std::string(argument));
    if (*given) return usageError("a kapcsolo ketszer szerepel: " + std::string(option.name));
    *given = true;
    std::string_view value;
    if (option.inlineValue) {
      value = *option.inlineValue;
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return usageError("a kapcsolo erteke hianyzik: " + std::string(option.name));
    }
    if (value.empty()) return usageError("a kapcsolo erteke ures: " + std::string(option.name));
    if (option.name == kPairOption) {
      const std::optional<FitPair> pair = pairNamed(value);
      if (!pair) return usageError("a --pair erteke 1, 2 vagy 3 lehet, nem " + std::string(value));
      fit.pair = *pair;
    } else if (option.name == kDocOption) {
      fit.documentation = std::string(value);
    } else {
      fit.coefficientDir = std::string(value);
    }
  }
  if (!pairGiven) return usageError("a --pair kapcsolo kotelezo");
  if (names == 0) return usageError("a kozos pontok fajljanak neve hianyzik");
  if (fit.commonPoints.empty()) return usageError("a kozos pontok fajljanak neve ures");
  // Points typed at the console or read from a line have no file to sit beside.
  if (!docGiven && deviceNamed(fit.commonPoints)) {
    return usageError("eszkozrol olvasott kozos pontokhoz a --doc kapcsolo kotelezo");
  }
  return parsed;
}

std::string defaultDocumentationName(std::string_view commonPoints) {
  std::filesystem::path name(commonPoints);
  name.replace_extension(kDocumentationExtension);
  return name.string();
}

std::string usageText() { return std::string(kUsage); }
std::string helpText() { return std::string(kUsage) + "\n" + std::string(kHelp); }
std::string versionText() { return std::string("koefax ") + MX_PROJECT_VERSION + "\n"; }

}  // namespace mx
