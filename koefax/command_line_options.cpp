/*
 * Turns the arguments of a koefax command line into one ParsedCommandLine: a job to fit, a request
 * for help or version, or a usage error with its one-line text. The arguments are walked twice,
 * first for help and version, then for the options and the name of the common-point file, and what
 * depends on several options together is checked after the second walk. The first fault found ends
 * the parse. No file is opened here; the names are stored as written. The default documentation
 * name and the usage, help and version texts are made by separate functions that share the
 * constants below.
 */
#include "command_line_options.hpp"

#include <filesystem>
#include <optional>

#include "devices.hpp"

namespace mx::inline koefax {

namespace {

constexpr std::string_view kPairOption = "--pair";
constexpr std::string_view kDocOption = "--doc";
constexpr std::string_view kCoefficientsOption = "--coefficients";
constexpr std::string_view kNoClobberOption = "--no-clobber";
constexpr std::string_view kReportOption = "--report";
constexpr std::string_view kCheckOption = "--check";
constexpr std::string_view kCompareDegreesOption = "--compare-degrees";
constexpr std::string_view kResidualsOption = "--residuals";
constexpr std::string_view kPlotOption = "--plot";
constexpr std::string_view kPlotBothOption = "--plot-both";
constexpr std::string_view kBorderOption = "--border";
constexpr std::string_view kExcludeOption = "--exclude";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kShortHelpOption = "-h";
constexpr std::string_view kVersionOption = "--version";
// Two characters long and starting with '-', so the parser must test for it before it looks for
// options. A second "--" after the first is taken as a file name.
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kDocumentationExtension = ".doc";

constexpr std::string_view kUsage =
    "Hasznalat: koefax --pair 1|2|3 KOZOS-PONTOK [--doc FAJL] [--coefficients DIRECTORY] [--no-clobber]\n"
    "                  [--exclude NEV[,NEV...]] [--report FAJL] [--check FAJL] [--compare-degrees]\n"
    "                  [--residuals FAJL.csv] [--plot FAJL.svg] [--plot-both] [--border FAJL]\n"
    "           koefax --help | --version\n"
    "           koefax                    (a parbeszed a konzolon)\n";

// The text repeats rules that the code keeps elsewhere: the pair numbers of pairNamed, the exit
// codes, the default documentation name. A change there has to be made here too. The sample line
// and the formula further down fit together: 12 points of degree 3 give f = 2*12 - (2*3+2) = 16.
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
    "                         '-': a szabvanyos kimenetre, az osszefoglalo sor elott\n"
    "  --coefficients DIR     az egyutthatofajl directory-ja (alapertelmezes: az\n"
    "                         aktualis directory)\n"
    "  --no-clobber           meglevo egyutthatofajlt nem ir felul (kilepes 3-mal)\n"
    "  --exclude NEV[,NEV...] a megnevezett kozos pontok kimaradnak az illesztesbol\n"
    "                         (a fajl valtozatlan; a dokumentacio felsorolja oket)\n"
    "  --report FAJL          a kiegyenlites vizsgalata (lent); '-': a szabvanyos\n"
    "                         kimenetre, az osszefoglalo sor utan\n"
    "  --check FAJL           ellenorzo pontok, a kozos pontok fajljanak alakjaban:\n"
    "                         nem vesznek reszt az illesztesben, javitasaik kulon\n"
    "                         szerepelnek (a transzformacio valodi pontossaga)\n"
    "  --compare-degrees      minden fokszam 0-tol a fejlecbeliig: ismeretlenek,\n"
    "                         kozephiba, legnagyobb javitas, kihagyasos RMS,\n"
    "                         ellenorzo RMS; * a legjobban josolo fokszam\n"
    "  --residuals FAJL.csv   a javitasok tablazata, pontonkent es iranyonkent\n"
    "  --plot FAJL.svg        a kozos pontok es javitasaik kepe (SVG): EOV km halo,\n"
    "                         eszak nyil, a jelolt pontok neve es javitasa\n"
    "  --plot-both            a kepen mindket irany javitasai\n"
    "  --border FAJL          hatar a kepen: hosszusag szelesseg fokban (HD72)\n"
    "                         soronkent, pl. examples/border_of_hungary.txt\n"
    "                         ('-' a --doc, --report, --residuals, --plot egyikenel a szabvanyos kimenet)\n"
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
    "  par=1 EOV-SZT fokszam=3 pontok=12 M1=0.012 M2=0.011 durva=0 fajl=\"EOV_SZT.POL\" dok=\"pontok.doc\"\n"
    "  M1 az EOV -> masik rendszer, M2 a visszafele irany kozephibaja meterben, a\n"
    "  dokumentacio harom tizedesevel ('-', ha nem szamithato); durva: a durva hiba\n"
    "  gyanus kozos pontok szama.  A nevek idezojelek kozott allnak, bennuk a \" es\n"
    "  a \\ elott \\ all, a vezerlo bajtok \\xHH alakuak.  A hibauzenetek a\n"
    "  hibakimenetre kerulnek, egy sorban, a konzol kodlapjan.\n"
    "\n"
    "A kiegyenlites vizsgalata (--report; --check es --compare-degrees mellett\n"
    "nev nelkul a szabvanyos kimenetre):\n"
    "  iranyonkent a szabadsagfok f = 2n - (2N+2), a kozephiba M = gyok(S/f), es\n"
    "  pontonkent: vY, vX a javitas (szamitott - adott); r = 1 - h a megfigyeles\n"
    "  feleslege (h a H = A (A'A)^-1 A' matrix atloja); wY, wX = v / (M gyok r)\n"
    "  a standardizalt javitas; kY, kX a pont javitasa a nelkule illesztett\n"
    "  polinombol (mindket koordinatat kihagyva: v / r); T a pontproba.\n"
    "  Pontproba: a pont ket koordinatajat egyutt vizsgalja, a pont nelkuli\n"
    "  kozephibaval; T ~ F(2, f-2), a pont jelolt (*), ha T a 0.001 szintu\n"
    "  hatar folott van (alfa = 0.001, Baarda szokasos szintje).  A pont a\n"
    "  felmero egysege, es a 2 szabadsagfoku proba nem fugg a tengelyek\n"
    "  iranyatol; a pont nelkuli kozephibat a durva hiba nem novelheti.\n"
    "  M helyett legalabb 1 mm / gyok(12) = 0.29 mm all: a fajl millimeteres\n"
    "  kerekitese.  Legjobb fokszam: a legkisebb ellenorzo RMS, ellenorzo\n"
    "  pontok nelkul a legkisebb kihagyasos RMS.\n"
    "\n"
    "Terulet: az egyutthatofajl melle (EOV_WGS.POL.area) a program a kozos pontok\n"
    "konvex burkat irja; a meridax szuro es konyvtar a burkon kivuli pontokat\n"
    "jelzi (tavolsaguk a burktol), de atszamitja.  A parbeszed ezt nem irja.\n"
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

// Both members are views into the argument, so an OptionValue must not outlive the argument's
// characters. The parser copies a value into a std::string before it keeps it.
struct OptionValue {
  std::string_view name;
  // No value and an empty value differ: "--doc" leaves this unset and the next argument is taken,
  // while "--doc=" sets it to an empty text, which the parser refuses.
  std::optional<std::string_view> inlineValue;  // after "="
};

// "--doc=x.doc" as the option --doc and its value.
OptionValue splitOption(std::string_view argument) {
  // The first '=' divides, so a value may contain more of them: "--doc=a=b.doc" gives the name
  // "--doc" and the value "a=b.doc".
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  // With '=' as the last character, equals + 1 is the length of the argument, which substr accepts
  // and answers with an empty view.
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Starts from a fresh result, so options read before the fault are dropped and the caller gets the
// default FitOptions beside the error text.
ParsedCommandLine usageError(std::string error) {
  ParsedCommandLine parsed;
  parsed.action = CommandAction::usageError;
  parsed.error = std::move(error);
  return parsed;
}

// Compares the whole text instead of converting a number, so "01", "+1" or "1 " are refused like
// "4".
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
    // After "--" the words are file names, so a file called --help can still be given.
    if (argument == kEndOfOptions) break;
    // The match is on the whole argument and ignores its position: in "--doc --help" the help wins
    // although --help stands where a value is expected.
    if (argument == kHelpOption || argument == kShortHelpOption) return {CommandAction::help, {}, {}};
    if (argument == kVersionOption) return {CommandAction::version, {}, {}};
  }

  ParsedCommandLine parsed;
  parsed.action = CommandAction::fit;
  FitOptions& fit = parsed.fit;
  // Separate flags are needed because the fields cannot tell: the pair starts as a valid eovSzt,
  // so a missing --pair would otherwise pass as pair 1.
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
    // A lone "-" and an empty argument are too short for an option and count as names; the checks
    // after the loop refuse both. The length test also has to come before argument[0], which an
    // empty argument does not have.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      if (++names > 1) return usageError("tobb kozos pont fajl van megadva: " + std::string(argument));
      fit.commonPoints = std::string(argument);
      continue;
    }
    const OptionValue option = splitOption(argument);
    // The switches without a value may be repeated. Written with one, as "--no-clobber=1", a
    // switch matches nothing further down either and ends as an unknown option.
    if (option.name == kNoClobberOption && !option.inlineValue) {
      fit.noClobber = true;
      continue;
    }
    if (option.name == kCompareDegreesOption && !option.inlineValue) {
      fit.compareDegrees = true;
      continue;
    }
    if (option.name == kPlotBothOption && !option.inlineValue) {
      fit.plotBoth = true;
      continue;
    }
    // At most one of the two is set by the chain below: text for options stored as they stand,
    // given for the three with a flag of their own. Both still null means an unknown option.
    std::string* text = nullptr;
    bool* given = nullptr;
    if (option.name == kPairOption) given = &pairGiven;
    else if (option.name == kDocOption) given = &docGiven;
    else if (option.name == kCoefficientsOption) given = &coefficientsGiven;
    else if (option.name == kReportOption) text = &fit.report;
    else if (option.name == kCheckOption) text = &fit.checkPoints;
    else if (option.name == kResidualsOption) text = &fit.residuals;
    else if (option.name == kPlotOption) text = &fit.plot;
    else if (option.name == kBorderOption) text = &fit.border;
    else if (option.name == kExcludeOption) text = &fit.exclude;
    // For the text options a filled field is the sign of an earlier use. This works because empty
    // values are refused below; textGiven itself lasts for one round of the loop.
    bool textGiven = text != nullptr && !text->empty();
    if (text != nullptr) given = &textGiven;
    if (given == nullptr) return usageError("ismeretlen kapcsolo: " + std::string(argument));
    if (*given) return usageError("a kapcsolo ketszer szerepel: " + std::string(option.name));
    *given = true;
    std::string_view value;
    if (option.inlineValue) {
      value = *option.inlineValue;
    } else if (i + 1 < arguments.size()) {
      // Advancing i keeps the value from being read again as an option or a name. It is taken even
      // if it starts with '-', which lets "--report -" work, but also makes "--doc --plot" name a
      // file "--plot".
      value = arguments[++i];
    } else {
      return usageError("a kapcsolo erteke hianyzik: " + std::string(option.name));
    }
    if (value.empty()) return usageError("a kapcsolo erteke ures: " + std::string(option.name));
    if (text != nullptr) {
      *text = std::string(value);
    } else if (option.name == kPairOption) {
      const std::optional<FitPair> pair = pairNamed(value);
      if (!pair) return usageError("a --pair erteke 1, 2 vagy 3 lehet, nem " + std::string(value));
      fit.pair = *pair;
    } else if (option.name == kDocOption) {
      fit.documentation = std::string(value);
    } else {
      // Only --coefficients can reach this branch: unknown options have returned, and the others
      // are handled above.
      fit.coefficientDir = std::string(value);
    }
  }
  // Checked after the loop, so the options and the name may come in any order.
  if (!pairGiven) return usageError("a --pair kapcsolo kotelezo");
  if (names == 0) return usageError("a kozos pontok fajljanak neve hianyzik");
  if (fit.commonPoints.empty()) return usageError("a kozos pontok fajljanak neve ures");
  // "-" is the standard output: one output at most, and no input.
  int toStandardOutput = 0;
  // Names not given are empty and do not count. "--doc - --report -" counts 2 and is refused;
  // either one alone counts 1 and passes.
  for (const std::string* output : {&fit.documentation, &fit.report, &fit.residuals, &fit.plot}) {
    toStandardOutput += *output == kStandardOutputName ? 1 : 0;
  }
  if (toStandardOutput > 1) return usageError("legfeljebb egy kimenet mehet a szabvanyos kimenetre ('-')");
  if (fit.commonPoints == kStandardOutputName || fit.checkPoints == kStandardOutputName) {
    return usageError("a '-' a szabvanyos kimenet, nem bemenet: a kozos pontok es az ellenorzo pontok fajlnevet kernek");
  }
  // Points typed at the console or read from a line have no file to sit beside.
  if (!docGiven && deviceNamed(fit.commonPoints)) {
    return usageError("eszkozrol olvasott kozos pontokhoz a --doc kapcsolo kotelezo");
  }
  // The documentation name may still be empty here, which FitOptions defines as the default name.
  return parsed;
}

// Only the last extension is replaced and the directory stays: "adat/a.b.txt" gives
// "adat/a.b.doc". A name without an extension gets one, and a name already ending in .doc comes
// back the same.
std::string defaultDocumentationName(std::string_view commonPoints) {
  std::filesystem::path name(commonPoints);
  name.replace_extension(kDocumentationExtension);
  return name.string();
}

std::string usageText() { return std::string(kUsage); }
// The usage lines come first, so kHelp does not repeat them; the added line end makes the blank
// line between the two.
std::string helpText() { return std::string(kUsage) + "\n" + std::string(kHelp); }
std::string versionText() { return std::string("koefax ") + MX_VERSION_TEXT + "\n"; }

}  // namespace mx::koefax
