/*
 * Builds the printed layout of a landscape report: chamber openings with their lots and pH
 * readings, totals by status, legends and a closing summary. The layout is data, held in constexpr
 * tables of texts, boxes, rules and sums, and a short-lived TemplateBuilder turns each table row
 * into a report component registered under its name. Construction first refuses a missing
 * pipeline, then declares the fields, then adds bands and nested subreports, each text reading
 * from the pipeline of its band or subreport. Hooks are attached on the way, so print-time
 * behaviour comes from the caller. An object can be looked up by name only after the step that
 * adds it.
 */
#include "reports/ph_record/R10Template.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/report/layout/TextMetrics.h"
#include "platform/report/template/DBCalc.h"
#include "platform/report/template/Line.h"
#include "platform/report/template/Region.h"

namespace r10::ph_record {
namespace {

using report::Alignment;
using report::Band;
using report::BandKind;
using report::FieldType;
using report::Pipeline;

// The vocabulary of the tables below. Every position is in millimetres from the top-left corner of the
// enclosing band (or column of a multi-column subreport).

constexpr double kPaperWidth = 297.0;
constexpr double kPaperHeight = 210.0;
constexpr double kMargin = 6.35;
// 297 less two margins of 6.35 leaves 284.3 mm. Full-width frames, the footer rule and several
// subreports use this value, so a change of paper or margin moves them, while the column positions
// in the tables stay as typed.
constexpr double kPrintableWidth = kPaperWidth - 2 * kMargin;

// Colours are 0xRRGGBB with no alpha byte. That is harmless because they reach the report through
// QColor::fromRgb, which ignores alpha and gives an opaque colour.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kSilver = 0xC0C0C0;
constexpr QRgb kLightGrey = 0xEEEEEE;
// The system's text colour in the standard scheme.
constexpr QRgb kWindowText = kBlack;

constexpr const char* kDate = "dd/mm/yyyy";
// In this format mm stands for the month and nn for the minutes; writing mm after hh would risk
// printing the month in the time.
constexpr const char* kDateTime = "dd/mm/yyyy hh:nn:ss";
// Two sections, the second for negative values; both ask for two decimals, so a column of pH
// values lines up at its right edge.
constexpr const char* kPh = "#,0.00;-#,0.00";

struct Rect {
    double left;
    double top;
    double width;
    double height;
};

// Where a text prints. A height of 0 is one line of the text's font; a growing text ignores its width
// except to keep its right edge (right-aligned) or its centre (centred).
struct Place {
    // For a growing text `left` is an anchor and not a box edge: with right alignment and no
    // width, the text ends there.
    double left;
    double top;
    double width = 0;
    double height = 0;
};

// A growing right-aligned text, given by where it ends: a box of no width whose right edge is there.
constexpr Place endingAt(double right, double top) {
    // The right edge goes into `left` and the width stays 0, so the text must also be
    // right-aligned. The tables pass kRight with each use; left out, the text would start at this
    // point instead of ending there.
    return {right, top};
}

struct Font {
    double size;
    bool bold = false;
    bool italic = false;
};

constexpr Font regular(double size) {
    return {size};
}
constexpr Font bold(double size) {
    return {size, true};
}
constexpr Font italic(double size) {
    return {size, false, true};
}

// Chooses the component and its sizing. The two captions become labels, growing or of fixed width;
// the others become data texts, which differ in one switch each: none, autoSize, wordWrap or
// blankWhenZero.
enum class Source { Caption, FixedCaption, Field, GrowingField, WrappedField, BlankWhenZeroField };

// What a text prints: a caption of its own or a field of the band's pipeline. A field that holds a number
// (an ear tag, a lot, a pH, a count, a date) shrinks its font when it is too wide for its box: cut short it
// would read as another number.
struct Content {
    Source source;
    const char* value;
    const char* format = "";
    // Becomes shrinkToFit on the data text. It follows the meaning of the value and not the
    // declared field type: NUMERO_DIA and TOTAL_HORAS are text fields but are marked as numbers,
    // because a cut-off digit would mislead there too.
    bool number = false;
};

constexpr Content caption(const char* text) {
    return {Source::Caption, text};
}
// Keeps the width given in its Place, so a fixed caption needs a real width, as "Linha Produção:"
// has with 24.871 mm. A growing caption may leave the width at 0.
constexpr Content fixedCaption(const char* text) {
    return {Source::FixedCaption, text};
}
constexpr Content field(const char* name, const char* format = "") {
    return {Source::Field, name, format};
}
constexpr Content numberField(const char* name, const char* format = "") {
    return {Source::Field, name, format, true};
}
constexpr Content growingField(const char* name) {
    return {Source::GrowingField, name};
}
// Needs a Place with its own height: the text wraps inside that box, and a height of 0 would be
// replaced by a single line of the font.
constexpr Content wrappedField(const char* name) {
    return {Source::WrappedField, name};
}
// A number that prints nothing when it is zero.
constexpr Content blankWhenZero(const char* name) {
    // The empty format is spelled out only to reach the last member, which marks the value as a
    // number and so lets it shrink to fit.
    return {Source::BlankWhenZeroField, name, "", true};
}

// The defaults describe an absent text. ReadingColumn relies on this: the unused second caption of
// a column keeps a null name, and the builder skips it.
struct Text {
    const char* name = nullptr;
    Content content{Source::Caption, ""};
    Place place{0, 0};
    Font font{0};
    Alignment alignment = Alignment::Left;
    QRgb colour = kBlack;
};

// An empty optional means that part is not drawn at all, which differs from painting it white: a
// white fill covers what lies under it, no fill lets it show.
struct Paint {
    std::optional<QRgb> fill;
    std::optional<QRgb> outline;
};

constexpr Paint kPlainBox{kWhite, kBlack};
// Outline without fill, for boxes that surround texts. Such a box cannot hide them, whichever of
// the two is added first.
constexpr Paint kClearBox{std::nullopt, kBlack};
constexpr Paint kSilverBox{kSilver, kBlack};
constexpr Paint kSilverBar{kSilver, kSilver};
constexpr Paint kBlackBox{kBlack, kBlack};
constexpr Paint kGreyBox{kLightGrey, kBlack};
constexpr Paint kGreyPanel{kLightGrey, std::nullopt};
constexpr Paint kWhitePanel{kWhite, std::nullopt};

// AsGiven keeps the height in the table. Band replaces it with the design height of the band, and
// GrowingBand does the same and also lets the object stretch when the band grows in print.
enum class Height { AsGiven, Band, GrowingBand };

struct Box {
    const char* name;
    Rect rect;
    Paint paint = kPlainBox;
    Height height = Height::AsGiven;
};

// A box from the top of a band that never grows to its foot.
constexpr Box aroundBand(const char* name, double left, double width, Paint paint) {
    // The height of 0 is a placeholder that Height::Band replaces while building: ppShape22, in a
    // legend row 3.704 mm tall, becomes 3.704 mm high.
    return {name, {left, 0, width, 0}, paint, Height::Band};
}

// A frame that follows its band however far it grows. The engine draws what stretches after the band's
// other objects, once the band's height is known, so a frame has no fill: on white paper it looks as the
// white box behind the band's content that the design draws.
constexpr Box frame(const char* name, double width) {
    return {name, {0, 0, width, 0}, kClearBox, Height::GrowingBand};
}

// One side of the rectangle is 0: a horizontal rule has no height and a vertical one no width. The
// orientation is stored as well, since a rule of Height::Band has both sides 0 until the builder
// sets its height.
struct Rule {
    const char* name;
    Rect rect;
    report::Line::Orientation orientation;
    Height height = Height::AsGiven;
};

constexpr Rule horizontal(const char* name, double left, double top, double length) {
    return {name, {left, top, length, 0}, report::Line::Orientation::Horizontal};
}
constexpr Rule vertical(const char* name, double left, double top, double height) {
    return {name, {left, top, 0, height}, report::Line::Orientation::Vertical};
}
// A vertical rule at `left` from the top of a band that never grows to its foot.
constexpr Rule rule(const char* name, double left) {
    return {name, {left, 0, 0, 0}, report::Line::Orientation::Vertical, Height::Band};
}

// Adds up `field` over the pipeline of the subreport that holds it. It has no colour member
// because the builder prints sums in black.
struct Sum {
    const char* name;
    const char* field;
    Place place;
    Font font;
    Alignment alignment;
};

// Reserves a place only. The image itself is not part of the tables; the template keeps a pointer
// to ppImage1 after building.
struct Picture {
    const char* name;
    Rect rect;
};

// A value that the report engine supplies, such as the date or the page number. It has no
// alignment member, as the builder sets these values left-aligned.
struct Variable {
    const char* name;
    report::SystemVariable::Kind kind;
    const char* format;
    Place place;
    Font font;
    QRgb colour;
};

using Printable = std::variant<Text, Box, Rule, Sum, Picture, Variable>;

constexpr Alignment kRight = Alignment::Right;
constexpr Alignment kCentre = Alignment::Center;
constexpr Alignment kLeft = Alignment::Left;

// Fields the template declares on its pipelines; the others take theirs from the data.

struct Field {
    const char* name;
    FieldType type;
    // A length of 0 means that the table states none; it is used for numbers and dates and for
    // some of the texts.
    int length = 0;
};

constexpr FieldType kNumber = FieldType::Number;
constexpr FieldType kInteger = FieldType::Integer;
constexpr FieldType kMoment = FieldType::DateTime;
constexpr FieldType kText = FieldType::Text;

// Fields of the master pipeline. They feed the page header, the chamber block and the page footer,
// and ID_HISTORICO_ABERTURA_CAMARA is also the field on which the report groups, so renaming it
// here means renaming it in openingGroup too.
constexpr Field kOpeningFields[] = {
    {"ID_HISTORICO_ABERTURA_CAMARA", kNumber},
    {"ID_LINHA_PRODUCAO", kNumber},
    {"ID_CAMARA", kNumber},
    {"ID_ENTIDADE_FUNCIONARIO", kNumber},
    {"DATA_ABATE", kMoment},
    {"DATA_FECHAMENTO_CAMARA", kMoment},
    {"DATA_ABERTURA_CAMARA", kMoment},
    {"SEQUENCIA_FECHAMENTO", kNumber},
    {"SEQUENCIA_ABERTURA", kNumber},
    {"MATURACAO", kText},
    {"DATA_INICIO_COLETA", kMoment},
    {"DATA_FIM_COLETA", kMoment},
    {"LIBERADA", kText},
    {"DATA_LIBERACAO", kMoment},
    {"USUARIO_LIBERACAO", kText, 30},
    {"TEMPERATURA_ABERTURA", kNumber},
    {"USUARIO_FECHAMENTO_CAMARA", kText, 30},
    {"USUARIO_ABERTURA_CAMARA", kText, 30},
    {"ID_DESTINO_ABATE", kNumber},
    {"TEMPERATURA_FECHAMENTO", kNumber},
    {"DESATIVAR_MATURACAO_MOTIVO", kText, 100},
    {"SIF", kText, 153},
    {"DESCRICAO_LINHA", kText, 30},
    {"CODIGO_CAMARA", kNumber},
    {"DESCRICAO_CAMARA", kText, 83},
    {"CODIGO_ENTIDADE", kNumber},
    {"NOME_ENTIDADE", kText, 100},
    {"USUARIO", kText, 30},
    {"TOTAL_HORAS", kText, 10},
    {"DESC_MATURACA", kText, 13},
    {"SITUACAO_FILTRO", kText, 12},
    {"OBSERVACAO_CHECAGEM_PH", kText, 520},
    {"TOTAL_CABECAS_CAMARA", kNumber},
};

// Fields of the readings subreport. The data columns of kReadingColumns name their fields by
// string, so a spelling that differs between the two tables is not caught by the compiler.
constexpr Field kReadingFields[] = {
    {"ID_CAMARA", kNumber},
    {"CODIGO_CAMARA", kNumber},
    {"DESCRICAO_CAMARA", kText, 83},
    {"LOTE", kInteger},
    {"SEQUENCIAL", kNumber},
    {"BANDA", kText, 1},
    {"NUMERO_DIA", kText, 20},
    {"VALOR_PH", kNumber},
    {"STATUS1", kText, 2},
    {"STATUS", kText, 100},
    {"SEQUENCIA_ABATE", kText, 42},
    {"CLASSIFICACAO_RASTREABILIDADE", kText, 1},
    {"PROCEDENCIA", kText, 5},
    {"ANOMALIAS", kText, 40},
    {"ID_HISTORICO_ABERTURA_CAMARA", kNumber},
    // The detail query's window column has no alias; the data names it after its expression.
    {"MAX(T.LOTE)OVER(PARTITIONBYT.LOTE,T.SEQUENCIAL,T.BANDAORDERBYT.LOTE,T.SEQUENCIAL,T.BANDA)", kNumber},
    {"TOTAL_CABECAS", kNumber},
};

constexpr Field kOpeningTotalFields[] = {
    {"STATUS", kText},
    {"SITUACAO", kText, 30},
    {"QUANTIDADE", kNumber},
    {"QTDE_TOTAL", kNumber},
};

// DESCRICAO_PH heads the legend's last column and is printed by the title band, while DESCRICAO
// and PH are printed once for each legend row.
constexpr Field kOpeningLegendFields[] = {
    {"CLASSIFICACAO_RASTREABILIDADE", kText},
    {"DESCRICAO", kText, 88},
    {"PH", kText, 39},
    {"MINIMO_PH", kNumber},
    {"LIMITE_PH", kNumber},
    {"MINIMO_PH_MATURADO", kNumber},
    {"LIMITE_PH_MATURADO", kNumber},
    {"ID_CAMARA", kNumber},
    {"DESCRICAO_PH", kText, 19},
    {"MATURACAO", kText},
};

// The reason codes are the anomaly codes of the readings ("PHA", "HEM"): text, or the legend could not
// print them.
constexpr Field kReasonFields[] = {
    {"CODIGO", kText},
    {"DESCRICAO", kText, 60},
    {"QTDE", kNumber},
};

// The page header, on every page: logo, title, the filters of the run and the report's code.

constexpr Printable kPageHeader[] = {
    Box{"ppShape30", {0, 17.727, kPrintableWidth, 29.898}},
    Picture{"ppImage1", {0, 1.058, 44.979, 16.404}},
    Text{"ppLabel12", caption("Registro de pH em Meias Carcaças"), endingAt(283.634, 11.113), bold(14),
         kRight},
    Text{"ppLabel13", fixedCaption("Linha Produção:"), {2.117, 18.785, 24.871}, bold(8), kRight},
    Text{"ppDBText6", field("DESCRICAO_LINHA"), {28.046, 18.785, 105.304}, regular(8)},
    Text{"ppLabel14", caption("Data do Abate:"), endingAt(26.988, 22.754), bold(8), kRight},
    Text{"ppDBText10", numberField("DATA_ABATE", kDate), {28.046, 22.754, 26.988}, regular(8)},
    Text{"ppLabel25", caption("Habilitação:"), endingAt(26.987, 26.723), bold(8), kRight},
    Text{"ppLblProcedencia", caption("LblProcedencia"), {28.046, 26.723}, regular(8)},
    Text{"ppLabel26", caption("Lote:"), endingAt(26.723, 30.692), bold(8), kRight},
    Text{"ppLblLote", caption("LblLote"), {28.046, 30.692}, regular(8)},
    Text{"ppLabel27", caption("Câmara:"), endingAt(26.987, 34.396), bold(8), kRight},
    Text{"ppLblCamara", caption("LblCamara"), {28.046, 34.396}, regular(8)},
    Text{"ppLabel16", caption("Situação:"), {14.288, 38.1}, bold(8)},
    Text{"ppDBText15", field("SITUACAO_FILTRO"), {28.046, 38.1, 26.988}, regular(8)},
    Text{"ppDBText21", growingField("SIF"), endingAt(271.463, 42.333), italic(8), kRight},
    Box{"ppShape31", {273.58, 41.01, 10.583, 6.35}, kGreyPanel},
    Text{"ppLabel29", caption("R10"), endingAt(282.84, 41.804), bold(11), kRight},
};

// The chamber block of an opening: chamber, maturation, dates, carcass count; its lots follow.

constexpr Printable kChamberBlock[] = {
    frame("ppShape5", kPrintableWidth),
    Box{"ppShape9", {0.265, 0.265, 244.475, 4.763}, kSilverBar},
    Box{"ppShape23", {243.682, 0, 40.481, 5.027}, kBlackBox},
    Text{"ppLabel3", caption("Câmara:"), {3.969, 0.794}, bold(9)},
    Text{"ppDBText8", field("DESCRICAO_CAMARA"), {17.463, 0.794, 79.375}, bold(9)},
    Text{"ppDBText5", field("DESC_MATURACA"), {244.475, 0.529, 38.629}, bold(9), kCentre, kWhite},
    Text{"ppLabel5", caption("Fechamento:"), endingAt(26.459, 5.821), bold(8), kRight},
    Text{"ppDBText2", numberField("DATA_FECHAMENTO_CAMARA", kDateTime), {27.252, 5.821, 40.481}, regular(8)},
    Text{"ppLabel6", caption("Abertura:"), endingAt(26.459, 9.79), bold(8), kRight},
    Text{"ppDBText3", numberField("DATA_ABERTURA_CAMARA", kDateTime), {27.252, 9.79, 40.481}, regular(8)},
    Text{"ppLabel23", caption("Data Início Coleta:"), endingAt(26.988, 13.494), bold(8), kRight},
    Text{"ppDBText19", numberField("DATA_INICIO_COLETA", kDateTime), {27.252, 13.494, 40.481}, regular(8)},
    Text{"ppLabel24", caption("Data Final Coleta:"), endingAt(26.458, 17.198), bold(8), kRight},
    Text{"ppDBText20", numberField("DATA_FIM_COLETA", kDateTime), {27.252, 17.198, 40.481}, regular(8)},
    Text{"ppLabel11", caption("Total Horas:"), {69.586, 16.933}, bold(8)},
    Text{"ppDBText7", numberField("TOTAL_HORAS"), {87.842, 16.933, 17.463}, regular(8)},
    Text{"ppLabel18", caption("Número de Carcaças na Câmara:"), {196.321, 12.965}, bold(8)},
    Text{"ppDBText17", blankWhenZero("TOTAL_CABECAS_CAMARA"), {245.798, 12.965, 17.463}, regular(8), kRight},
    Text{"ppLabel19", caption("Identificação dos Lotes:"), {196.321, 16.933}, bold(8)},
};

// One cell of the lots grid.
constexpr Printable kLotCell[] = {
    Text{"ppDBText18", blankWhenZero("LOTE"), {0.794, 0.529, 3.175}, regular(7), kRight},
};
// The seven cells start at 3.81, 9.398 and so on up to 3.81 + 6 * 5.588 = 37.338 mm. The number in
// the last one ends at 37.338 + 3.969 = 41.307 mm, inside the 47.89 mm of the lots subreport.
constexpr double kLotColumnsLeft = 3.81;
constexpr double kLotColumnStep = 5.588;
constexpr int kLotColumns = 7;

// The readings table: one column of the table per row, its header cell with the caption over its row cell
// with the data. The header cells, captions and most data texts have no names of their own in the design;
// theirs are made of the column's.

constexpr double kHeaderCellHeight = 7.144;
// Less than the 3.704 mm of the row band, which leaves a gap of 0.529 mm between the cells of one
// reading and those of the next.
constexpr double kRowCellHeight = 3.175;

// The left position is the one of the matching row cell, so header and data stay in line. The box
// keeps its own height whatever the band's, because its Height stays AsGiven.
constexpr Box headerCell(const char* name, double left, double width) {
    return {name, {left, 0, width, kHeaderCellHeight}};
}
constexpr Box rowCell(const char* name, double left, double width) {
    return {name, {left, 0, width, kRowCellHeight}};
}

// Header and row of a column sit in one entry, so moving or dropping a column changes both
// together. Positions are not derived from the neighbours: widening one column means shifting
// those to its right by hand.
struct ReadingColumn {
    Box headerCell;
    std::array<Text, 2> caption;  // a one-line caption leaves the second unnamed
    Box rowCell;
    Text data;
    // May be true for one column only: the builder creates the region under a fixed name, and a
    // second region of that name would make it throw.
    bool inStatusRegion = false;
};

// Neighbouring cells overlap by about 0.26 mm so that their borders fall on each other and print
// as one line. For example, the first cell ends at 6.879 mm and the second starts at 6.615 mm.
constexpr ReadingColumn kReadingColumns[] = {
    {headerCell("ppShapeTituloLote", 0, 6.879),
     {Text{"ppLabelTituloLote", caption("Lote"), {0.794, 3.704, 5.291}, bold(7), kRight}},
     rowCell("ppShape21", 0, 6.879),
     Text{"ppDBTextLote", numberField("LOTE"), {0.529, 0.265, 5.556}, regular(7), kRight}},
    {headerCell("ppShapeTituloSeq", 6.615, 8.2),
     {Text{"ppLabelTituloSeq", caption("Seq."), {8.996, 3.704, 5.292}, bold(7), kRight}},
     rowCell("ppShape4", 6.615, 8.2),
     Text{"ppDBTextSequencial", numberField("SEQUENCIAL"), {7.144, 0.265, 7.142}, regular(7), kCentre}},
    {headerCell("ppShapeTituloBanda", 14.55, 8.73),
     {Text{"ppLabelTituloBanda", caption("Banda"), {15.079, 3.704, 7.673}, bold(7), kCentre}},
     rowCell("ppShape27", 14.55, 8.73),
     Text{"ppDBTextBanda", field("BANDA"), {15.211, 0.265, 7.408}, regular(7), kCentre}},
    {headerCell("ppShapeTituloHabilitacao", 23.016, 15.875),
     {Text{"ppLabelTituloHabilitacao", caption("Habilitação"), {24.206, 3.704, 13.494}, bold(7), kCentre}},
     rowCell("ppShape25", 23.016, 15.875),
     Text{"ppDBTextProcedencia", field("PROCEDENCIA"), {24.471, 0.265, 12.965}, regular(7), kCentre}},
    {headerCell("ppShapeTituloSisbov", 38.626, 19.844),
     {Text{"ppLabelTituloSisbov", caption("SISBOV"), {44.447, 3.704, 9.26}, bold(7), kCentre}},
     rowCell("ppShape20", 38.626, 19.844),
     Text{"ppDBTextNumeroDia", numberField("NUMERO_DIA"), {39.42, 0, 17.992}, regular(7), kCentre}},
    {headerCell("ppShapeTituloPH", 58.206, 8.467),
     {Text{"ppLabelTituloPH", caption("pH"), {60.719, 3.704, 3.44}, bold(7), kRight}},
     rowCell("ppShape19", 58.206, 8.467),
     Text{"ppDBTextValorPH", numberField("VALOR_PH", kPh), {59.397, 0, 6.085}, regular(7), kRight}},
    // The status cell is the one the print-time routines colour; its text wraps inside a fixed box and what
    // does not fit there is cut, so a long status never makes the row taller.
    {headerCell("ppShapeTituloConformePara", 66.408, 55.834),
     {Text{"ppLabelTituloConformePara", caption("Conforme Para"), {84.4, 3.704, 17.992}, bold(7), kCentre}},
     rowCell("ppShape18", 66.408, 55.836),
     Text{"ppDBText24", wrappedField("STATUS"), {67.2, 0.265, 54.239, 2.91}, regular(6), kCentre},
     true},
    {headerCell("ppShapeTituloMotivo", 121.973, 19.579),
     {Text{"ppLabelTituloMotivo", caption("Motivo Descla-"), {123.031, 1.058, 16.669}, regular(7), kCentre},
      Text{"ppLabelTituloMotivo2", caption("ssificação"), {123.031, 3.704, 11.378}, regular(7), kCentre}},
     rowCell("ppShape6", 121.973, 19.579),
     Text{"ppDBTextAnomalias", field("ANOMALIAS"), {123.031, 0.265, 17.727}, regular(6), kCentre}},
};

// Covers the status cell to within hundredths of a millimetre. The cell and its text keep
// positions counted from the row band and not from the region: the cell's left is 66.408 mm,
// beside the region's 66.411 mm.
constexpr Rect kStatusRegion{66.411, 0, 55.827, kRowCellHeight};
// Two copies of the table side by side. One copy ends at 121.973 + 19.579 = 141.552 mm, and the
// second ends at 142.748 + 141.552 = 284.3 mm, exactly the printable width, so no column can be
// widened without narrowing another.
constexpr double kReadingColumnLefts[] = {0, 142.748};

// The opening's footer: totals by status, then the opening's pH legend.

constexpr Printable kOpeningTotalsTitle[] = {
    Box{"ppShape3", {0, 6.879, 63.236, 6.35}, kSilverBox},
    Text{"ppLabel1", caption("Total de Meias Carcaças"), {1.852, 8.202}, bold(9)},
    Box{"ppShape7", {0, 12.965, 41.804, 5.027}},
    Text{"ppLabel8", caption("Status"), {1.852, 14.023}, regular(8)},
    Box{"ppShape8", {41.54, 12.965, 21.696, 5.027}},
    Text{"ppLabel9", caption("Quantidade"), {45.773, 14.288, 12.615}, regular(7), kRight},
};

// The rules continue the borders of the title's two boxes: 41.54 mm is the left edge of
// "Quantidade", and 62.971 mm lies just inside the right edge at 63.236 mm. The rows have no
// horizontal line; the summary's box closes the table.
constexpr Printable kOpeningTotalsRow[] = {
    rule("ppLineTotal1", 0),
    rule("ppLineTotal2", 41.54),
    rule("ppLineTotal3", 62.971),
    Text{"ppDBText1", field("STATUS"), {1.852, 0.265, 36.513}, regular(7)},
    Text{"ppDBText4", numberField("QUANTIDADE"), {46.302, 0.265, 12.171}, regular(7), kRight},
};

// The sum is right-aligned in the box of the row's QUANTIDADE, so both end at 46.302 + 12.171 =
// 58.473 mm and the total stands under its digits. The rest of this tall band is left for the pH
// legend.
constexpr Printable kOpeningTotalsSummary[] = {
    Box{"ppShape10", {0, 0, 63.236, 4.498}, kClearBox},
    vertical("ppLine2", 41.54, 0, 4.233),
    Sum{"ppDBCalc1", "QUANTIDADE", {46.302, 0.529, 12.171}, regular(7), kRight},
};

// The two lower boxes meet near 72.231 mm and end at 72.231 + 31.75 = 103.981 mm, the width of the
// silver box and of each legend row. Their foot, 8.202 + 5.027 = 13.229 mm, is the height of the
// title band, so the first row joins on directly.
constexpr Printable kOpeningLegendTitle[] = {
    Box{"ppShape12", {0, 3.44, 103.981, 5.027}, kSilverBox},
    Text{"ppLabel2", caption("Legenda"), {1.323, 4.233}, bold(9)},
    Box{"ppShape13", {0, 8.202, 72.496, 5.027}},
    Text{"ppLabel10", caption("Descrição"), {1.323, 9.26}, regular(8)},
    Box{"ppShape11", {72.231, 8.202, 31.75, 5.027}},
    // Read on the first legend row, so the column is headed "pH Aceito" or "pH Aceito Maturacao".
    Text{"ppDBText16", field("DESCRICAO_PH"), {74.613, 9.26, 27.517}, regular(8), kRight},
};

// The outline and the divider take the height of the band, so the rows join into one table without
// gaps. Changing the height of the row band needs no change here.
constexpr Printable kOpeningLegendRow[] = {
    aroundBand("ppShape22", 0, 103.981, kClearBox),
    Text{"ppDBText13", field("DESCRICAO"), {1.323, 0.265, 69.586}, regular(7)},
    rule("ppLine7", 72.231),
    Text{"ppDBText14", numberField("PH"), {74.613, 0.265, 27.517}, regular(7), kRight},
};

// The report's summary: general totals with the general pH legend, then the legend of disqualification
// reasons.

constexpr Printable kGeneralTotalsTitle[] = {
    Box{"ppShape37", {0.265, 0.265, 283.987, 4.763}, kSilverBar},
    Text{"ppLabel41", caption("Total Geral"), {109.802, 0.794, 16.14}, bold(9), kCentre},
    Box{"ppShape39", {0, 7.936, 63.236, 6.35}, kSilverBox},
    Text{"ppLabel44", caption("Total de Meias Carcaças"), {1.852, 9.258}, bold(9)},
    Box{"ppShape38", {0, 14.288, 41.804, 5.027}},
    Text{"ppLabel43", caption("Status"), {1.852, 15.17}, regular(8)},
    Box{"ppShape40", {41.54, 14.288, 21.696, 5.027}},
    Text{"ppLabel42", caption("Quantidade"), {45.773, 15.435, 12.615}, regular(7), kRight},
};

// Same positions as the rows of an opening's totals, under names of their own: the builder refuses
// two objects with one name, even in different subreports.
constexpr Printable kGeneralTotalsRow[] = {
    rule("ppLineTotalGeral1", 0),
    rule("ppLineTotalGeral2", 41.54),
    rule("ppLineTotalGeral3", 62.971),
    Text{"ppDBText32", field("STATUS"), {1.852, 0.265, 36.513}, regular(7)},
    Text{"ppDBText31", numberField("QUANTIDADE"), {46.302, 0.265, 12.171}, regular(7), kRight},
};

// Unlike the summary of an opening, this one holds an empty label in place of a Sum. It ends at
// 58.473 mm, the right edge of the QUANTIDADE column above, so the number written into it lines
// up.
constexpr Printable kGeneralTotalsSummary[] = {
    Box{"ppShape41", {0, 0, 63.236, 4.498}, kClearBox},
    vertical("ppLine13", 41.54, 0, 4.233),
    // The print-time routines write the general total here.
    Text{"ppLblTotalGeral", caption(""), endingAt(58.473, 1.323), regular(7), kRight},
};

// The white panel stands first and the pH caption that lies over it comes later. The three rules
// run the whole height of the band, so they meet the vertical lines of the legend rows below.
constexpr Printable kGeneralLegendTitle[] = {
    Box{"ppShape43", {72.675, 4.234, 37.747, 5.027}, kWhitePanel},
    Text{"ppLabel45", caption("Descrição ph Aceito"), {1.323, 5.027}, regular(8)},
    Text{"pplblDescrPH", caption("PH"), endingAt(108.215, 4.498), regular(8), kRight},
    rule("ppLine15", 0),
    rule("ppLine17", 72.141),
    rule("ppLine16", 110.161),
    Box{"ppShape44", {0.18, 0, 110.243, 4.41}, kSilverBox},
    Text{"ppLabel46", caption("Legenda"), {1.323, 0.705}, bold(9)},
};

// The surrounding box comes last, after the texts; this works because kClearBox has no fill. A box
// with a fill should stand before the texts it surrounds, as in the other tables.
constexpr Printable kGeneralLegendRow[] = {
    Text{"ppDBText34", field("DESCRICAO"), {1.323, 0.532, 69.586}, regular(7)},
    Text{"ppDBText35", numberField("PH"), {74.613, 0.532, 33.69}, regular(7), kRight},
    rule("ppLineLegendaGeral1", 72.231),
    rule("ppLineLegendaGeral2", 110.16),
    aroundBand("ppShape45", 0, 110.42, kClearBox),
};

// The two boxes only 0.265 mm wide serve as dividers. They stand at 14.288 and 148.432 mm, the
// left edges of the second and third cell of each reason row, and the grey box ends at 14.552 mm,
// the foot of the band.
constexpr Printable kReasonsTitle[] = {
    Text{"ppLabel33", caption("Motivo Desclassificações"), {0.529, 1.852}, bold(9)},
    Box{"ppShape28", {0.265, 7.144, 166.159, 7.408}, kGreyBox},
    Text{"ppLabel34", fixedCaption("Código"), {1.323, 9.79, 11.113}, regular(8), kRight},
    Box{"ppShape32", {14.288, 7.144, 0.265, 7.408}},
    Text{"ppLabel32", caption("Descrição"), {16.669, 9.79}, regular(8)},
    Box{"ppShape29", {148.432, 7.144, 0.265, 7.408}},
    Text{"ppLabel31", caption("Quantidade"), {150.019, 10.054, 14.552}, regular(8), kRight},
};

// The cells are filled boxes, so they come before the texts. They overlap a little, 14.288 against
// 0.265 + 14.552 = 14.817 mm for the first two, and end at 166.424 mm together with the title and
// total boxes.
constexpr Printable kReasonsRow[] = {
    aroundBand("ppShape33", 0.265, 14.552, kPlainBox),
    aroundBand("ppShape35", 14.288, 134.409, kPlainBox),
    aroundBand("ppShape34", 148.432, 17.992, kPlainBox),
    Text{"ppDBText30", field("CODIGO"), {1.588, 0.529, 10.848}, regular(8), kRight},
    Text{"ppDBText29", field("DESCRICAO"), {16.669, 0.529, 128.852}, regular(8)},
    Text{"ppDBText28", numberField("QTDE"), {151.607, 0.529, 11.377}, regular(8), kRight},
};

// The total's box starts further left than the row's quantity, to leave room for more digits, but
// both end at 162.984 mm: 145.786 + 17.198 here and 151.607 + 11.377 in the row.
constexpr Printable kReasonsSummary[] = {
    Box{"ppShape36", {0.265, 0, 166.159, 4.763}},
    Text{"ppLabel39", caption("Total"), {5.821, 0.794}, bold(8)},
    Sum{"ppDBCalc2", "QTDE", {145.786, 0.794, 17.198}, regular(8), kRight},
};

// The page footer: the signature block, then who printed the report, when, and the page.

constexpr double kFooterLine = 19.315;

// Each signature line at 12.965 mm has its role printed 0.529 mm below it. The last line of text
// hangs on kFooterLine, just under the rule at 19.05 mm, so its captions, user, date and page
// number move together.
constexpr Printable kPageFooter[] = {
    horizontal("ppLine4", 3.44, 12.965, 58.738),
    horizontal("ppLine8", 112.713, 12.965, 58.738),
    horizontal("ppLine9", 224.632, 12.965, 58.738),
    Text{"ppLabel20", fixedCaption("Inspetor de Qualidade"), {13.494, 13.494, 38.629}, bold(8), kCentre},
    Text{"ppTxtAssinatura",
         fixedCaption("Supervisor de Qualidade"),
         {112.957, 13.494, 58.616},
         bold(8),
         kCentre},
    Text{"ppLabel22", fixedCaption("Garantia de Qualidade"), {234.686, 13.494, 38.629}, bold(8), kCentre},
    horizontal("ppLine6", 0, 19.05, kPrintableWidth),
    Text{"ppLabel17",
         caption("R10 - Módulo de Relatórios de pH"),
         {0.794, kFooterLine},
         regular(8),
         kLeft,
         kWindowText},
    Text{"ppNomeUsuario", caption("Usuario:"), {104.511, kFooterLine}, regular(8)},
    Text{"ppDBText12", field("USUARIO"), {116.681, kFooterLine, 51.065}, regular(8), kLeft, kWindowText},
    Text{"ppLabel7", caption("Emissão:"), {221.986, kFooterLine}, regular(8), kLeft, kWindowText},
    Variable{"ppSystemVariable1",
             report::SystemVariable::Kind::DateTime,
             kDate,
             {234.421, kFooterLine, 14.288},
             regular(8),
             kWindowText},
    Variable{"ppSystemVariable2",
             report::SystemVariable::Kind::PageNumberDescriptive,
             "",
             {268.553, kFooterLine, 11.113},
             regular(8),
             kWindowText},
};

// The tables hold accented text such as "Câmara:" as plain char strings. They must be UTF-8, so
// captions, names and formats pass through here and not through a Latin-1 conversion, which would
// garble the accents.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Sets size, weight and slant only. The family stays the default of FontSpec, so a change of that
// default would reach the texts, sums and system values of the whole report.
report::FontSpec fontSpec(const Font& font) {
    report::FontSpec arial;
    arial.pointSize = font.size;
    arial.bold = font.bold;
    arial.italic = font.italic;
    return arial;
}

QRectF rectF(const Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// A length of 0 is passed on as it is. The pipeline is dereferenced without a test, which
// requirePipelines makes possible by running first.
void declare(Pipeline& pipeline, std::span<const Field> fields) {
    for (const Field& declared : fields) {
        pipeline.declareField({utf8(declared.name), declared.type, declared.length});
    }
}

// Turns the tables into the report's bands and remembers every object by name.
class TemplateBuilder {
public:
    // The pipeline pointers are copied, but the hooks are held by reference and must live as long
    // as the builder. The template's constructor meets this by keeping the builder local.
    TemplateBuilder(const R10Pipelines& pipelines, const R10Hooks& hooks)
        : pipes_(pipelines), hooks_(hooks) {}

    // Meant for one call per builder: a second one would register the same names again, and
    // component() would throw. named() finds nothing before the object in question has been added.
    std::unique_ptr<report::Report> build();

    // The object of the template named `name`. Throws std::logic_error when there is none of that type.
    template <class T>
    T& named(const char* name) const {
        const auto found = objects_.find(name);
        // A name that is missing and a name of another type both end as a null pointer here, so a
        // single test covers them. The cast is what keeps a Label from being handed out as a
        // DBText.
        T* object = found == objects_.end() ? nullptr : dynamic_cast<T*>(found->second);
        if (object == nullptr) {
            throw std::logic_error(std::string("the R10 template has no ") + name + " of the expected kind");
        }
        return *object;
    }

private:
    void pageHeader(report::Report& report);
    void openingGroup(report::Report& report);
    void lots(Band& chamberBlock);
    void readings(Band& detail);
    void openingTotals(Band& footer);
    void openingLegend(Band& totalsSummary);
    void summary(report::Report& report);
    void generalTotals(Band& summary);
    void generalLegend(Band& totalsSummary);
    void reasons(Band& summary);
    void pageFooter(report::Report& report);

    report::SubReport& subReport(Band& band, const char* name, Rect rect, Pipeline* data);

    // Walks a table and passes each row to the overload for its type. `data` matters only to texts
    // and sums that read a field, `bandHeight` only to boxes and rules that take the height of
    // their band.
    template <class Container>
    void add(Container& into, std::span<const Printable> rows, Pipeline* data, double bandHeight);
    template <class Container>
    void add(Container& into, const Text& text, Pipeline* data);
    template <class Container>
    void add(Container& into, const Box& box, double bandHeight);
    template <class Container>
    void add(Container& into, const Rule& line, double bandHeight);
    template <class Container>
    void add(Container& into, const Sum& sum, Pipeline* data);
    template <class Container>
    void add(Container& into, const Picture& picture);
    template <class Container>
    void add(Container& into, const Variable& variable);

    template <class T, class Container>
    T& component(Container& into, const char* name);

    report::TextStyle style(const Font& font, Alignment alignment, QRgb colour) const;
    QRectF textBox(const Place& place, const report::FontSpec& font) const;

    // The pipelines are not owned: the report and its subreports are given these same pointers, so
    // the pipelines have to outlive the printing.
    R10Pipelines pipes_;
    const R10Hooks& hooks_;
    report::TextMetrics metrics_;
    // Points at objects that belong to the report and owns none of them. It relies on their
    // addresses staying the same while more bands and objects are added. The transparent
    // comparator lets find() take a char pointer without building a string.
    std::map<std::string, report::Component*, std::less<>> objects_;
};

std::unique_ptr<report::Report> TemplateBuilder::build() {
    auto report = std::make_unique<report::Report>(QStringLiteral("ppRelatorio"));
    report->page.paperMm = QSizeF(kPaperWidth, kPaperHeight);
    report->page.marginsMm = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    report->page.documentName = QStringLiteral("Report");
    // One master row is one chamber opening. The nested subreports run on pipelines of their own
    // and take their rows from there.
    report->masterPipeline = pipes_.ppBDEPipeline1;
    report->maxDetailRowsPerPage = 30;
    report->summaryOnNewPage = true;
    report->beforePrint = hooks_.ppRelatorioBeforePrint;
    report->summaryOutlineTitle = QStringLiteral("Total Geral");
    report->properties.title = utf8("R10 - Registro de pH em Meias Carcaças");

    // Five of the eight pipelines get declared fields. Pipelines 5, 7 and 8, for the lots, the
    // general totals and the general legend, get none and rely on the fields of their data.
    declare(*pipes_.ppBDEPipeline1, kOpeningFields);
    declare(*pipes_.ppBDEPipeline2, kReadingFields);
    declare(*pipes_.ppBDEPipeline3, kOpeningTotalFields);
    declare(*pipes_.ppBDEPipeline4, kOpeningLegendFields);
    declare(*pipes_.ppBDEPipeline6, kReasonFields);

    pageHeader(*report);
    openingGroup(*report);
    // The detail band is created here and filled by readings(), which uses its height of 3.704 mm
    // as the design height of the subreport. The band holds nothing else.
    readings(report->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 3.704));
    summary(*report);
    pageFooter(*report);
    return report;
}

void TemplateBuilder::pageHeader(report::Report& report) {
    Band& band = report.addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 47.625);
    band.beforePrint = hooks_.ppHeaderBand1BeforePrint;
    add(band, kPageHeader, pipes_.ppBDEPipeline1, band.height);
}

void TemplateBuilder::openingGroup(report::Report& report) {
    // Each chamber opening is a section of its own: a chamber opened twice on the day prints two blocks,
    // each with its own dates, lots, readings and totals.
    report::Group& group =
        report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    group.startOnNewPage = true;
    // The readings of one opening can run over several pages; with the header repeated, each page
    // still shows which chamber and dates its readings belong to.
    group.reprintHeaderOnNewPage = true;

    Band& block = group.addHeader(QStringLiteral("ppGroupHeaderBand1"), 21.696);
    block.beforePrint = hooks_.ppGroupHeaderBand1BeforePrint;
    // Has to come before the outline title below, which looks up four of these objects by name and
    // would throw if they had not been added yet.
    add(block, kChamberBlock, pipes_.ppBDEPipeline1, block.height);
    // A clerk looks an opening up by its chamber and the moment it opened.
    group.outlineTitle = {&named<report::Label>("ppLabel3"), &named<report::DBText>("ppDBText8"),
                          &named<report::Label>("ppLabel6"), &named<report::DBText>("ppDBText3")};
    // The lots subreport goes into the same band after the fixed texts. It ends at 16.404 + 5.292
    // = 21.696 mm, the foot of the band, so further lines of lots lengthen the block and the
    // stretching frame follows.
    lots(block);

    Band& footer = group.addFooter(QStringLiteral("ppGroupFooterBand1"), 3.969);
    openingTotals(footer);
}

void TemplateBuilder::lots(Band& chamberBlock) {
    report::SubReport& sub =
        subReport(chamberBlock, "ppSubReport2", {231.511, 16.404, 47.89, 5.292}, pipes_.ppBDEPipeline5);
    // Lots read from left to right: the first seven fill one line and the eighth starts the next
    // line under the first.
    sub.fillOrder = report::SubReport::FillOrder::AcrossThenDown;
    // Without this the new positions would be appended to any that the subreport starts with, and
    // the grid would get extra columns.
    sub.columnLefts.clear();
    for (int column = 0; column < kLotColumns; ++column) {
        sub.columnLefts.push_back(kLotColumnsLeft + column * kLotColumnStep);
    }
    Band& cell = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand3"), 4.763);
    add(cell, kLotCell, sub.pipeline, cell.height);
}

void TemplateBuilder::readings(Band& detail) {
    report::SubReport& sub =
        subReport(detail, "ppSubReport3", {0, 0, kPrintableWidth, detail.height}, pipes_.ppBDEPipeline2);
    sub.keepTogether = true;
    // Replaces the whole list of columns, so the readings run in two, and the header and row
    // tables need to describe just one of them.
    sub.columnLefts.assign(std::begin(kReadingColumnLefts), std::end(kReadingColumnLefts));

    Band& header =
        sub.addBand(BandKind::ColumnHeader, QStringLiteral("ppColumnHeaderBand2"), kHeaderCellHeight);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand5"), 3.704);
    row.beforePrint = hooks_.ppDetailBand5BeforePrint;
    // A band of height 0 with no objects: it prints nothing and is there for its hook, which is
    // tied to the summary of the readings.
    sub.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand5"), 0).beforePrint =
        hooks_.ppSummaryBand5BeforePrint;

    for (const ReadingColumn& column : kReadingColumns) {
        add(header, column.headerCell, header.height);
        for (const Text& line : column.caption) {
            // Only "Motivo" has a caption of two lines. For the other columns the second entry has
            // no name, and adding it would put an unnamed object into the report.
            if (line.name != nullptr) {
                add(header, line, sub.pipeline);
            }
        }
        if (column.inStatusRegion) {
            // The status cell and its text go into a region of their own, apart from the other
            // cells of the row. ppShape18 and ppDBText24 inside it are among the objects the
            // template keeps pointers to.
            auto& region = component<report::Region>(row, "ppRegionConformePara");
            region.geometry = rectF(kStatusRegion);
            add(region, column.rowCell, row.height);
            add(region, column.data, sub.pipeline);
        } else {
            add(row, column.rowCell, row.height);
            add(row, column.data, sub.pipeline);
        }
    }
}

void TemplateBuilder::openingTotals(Band& footer) {
    report::SubReport& sub =
        subReport(footer, "ppSubReport1", {0, 0, 188.119, footer.height}, pipes_.ppBDEPipeline3);
    sub.keepTogether = true;
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("ppTitleBand1"), 17.992);
    add(title, kOpeningTotalsTitle, sub.pipeline, title.height);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand2"), 3.44);
    add(row, kOpeningTotalsRow, sub.pipeline, row.height);
    // Attached after the table has been added, since the text does not exist before that. The
    // tables carry no hooks, so print handlers of single objects are set by name like this.
    named<report::DBText>("ppDBText1").onPrint = hooks_.ppDBText1Print;
    // The totals box takes the top 4.498 mm. The remaining height is there for the legend, which
    // starts at 9.26 mm.
    Band& summary = sub.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand2"), 17.992);
    summary.beforePrint = hooks_.ppSummaryBand2BeforePrint;
    add(summary, kOpeningTotalsSummary, sub.pipeline, summary.height);
    // Nesting the legend in the summary band of the totals places it after the last total row,
    // however many rows the opening has. Beside the totals in the group footer it would need a
    // position that depends on their number.
    openingLegend(summary);
}

void TemplateBuilder::openingLegend(Band& totalsSummary) {
    // The height is what remains below the start: 17.992 - 9.26 = 8.732 mm, so the subreport ends
    // at the foot of its band. This is a design height and less than the 13.229 mm of its title
    // band alone.
    report::SubReport& sub =
        subReport(totalsSummary, "ppSubReport4", {0, 9.26, 188.119, totalsSummary.height - 9.26},
                  pipes_.ppBDEPipeline4);
    sub.keepTogether = true;
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("ppTitleBand3"), 13.229);
    add(title, kOpeningLegendTitle, sub.pipeline, title.height);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand4"), 3.704);
    add(row, kOpeningLegendRow, sub.pipeline, row.height);
    named<report::DBText>("ppDBText13").onPrint = hooks_.ppDBText13Print;
}

void TemplateBuilder::summary(report::Report& report) {
    Band& band = report.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand1"), 11.906);
    band.beforePrint = hooks_.ppSummaryBand1BeforePrint;
    // Both blocks share the summary band. The totals are placed at the top and the reasons at
    // 6.085 mm, just below the design foot of the totals.
    generalTotals(band);
    reasons(band);
}

void TemplateBuilder::generalTotals(Band& summary) {
    // Its design foot lies 0.793 mm above the reason legend, the distance the legend keeps below it.
    report::SubReport& sub =
        subReport(summary, "ppSubReport6", {0, 0, kPrintableWidth, 5.292}, pipes_.ppBDEPipeline7);
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("ppTitleBand4"), 19.315);
    title.beforePrint = hooks_.ppTitleBand4BeforePrint;
    add(title, kGeneralTotalsTitle, sub.pipeline, title.height);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand7"), 3.969);
    add(row, kGeneralTotalsRow, sub.pipeline, row.height);
    Band& totals = sub.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand4"), 12.171);
    // The general total is a label and not a calculated sum, so this band's hook is the place to
    // fill it in before the band prints.
    totals.beforePrint = hooks_.ppSummaryBand4BeforePrint;
    add(totals, kGeneralTotalsSummary, sub.pipeline, totals.height);
    generalLegend(totals);
}

void TemplateBuilder::generalLegend(Band& totalsSummary) {
    // Starts 7.144 mm down, clear of the totals box that ends at 4.498 mm, and takes the remaining
    // 12.171 - 7.144 = 5.027 mm as its design height.
    report::SubReport& sub =
        subReport(totalsSummary, "ppSubReport7", {0, 7.144, kPrintableWidth, totalsSummary.height - 7.144},
                  pipes_.ppBDEPipeline8);
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("ppTitleBand5"), 9.26);
    title.beforePrint = hooks_.ppTitleBand5BeforePrint;
    add(title, kGeneralLegendTitle, sub.pipeline, title.height);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand8"), 4.233);
    add(row, kGeneralLegendRow, sub.pipeline, row.height);
}

void TemplateBuilder::reasons(Band& summary) {
    report::SubReport& sub = subReport(
        summary, "ppSubReport5", {0, 6.085, kPrintableWidth, summary.height - 6.085}, pipes_.ppBDEPipeline6);
    // The template keeps a pointer to this subreport, so the reasons can be handled as one object,
    // with title, rows and total together.
    sub.keepTogether = true;
    Band& title = sub.addBand(BandKind::Title, QStringLiteral("ppTitleBand2"), 14.552);
    add(title, kReasonsTitle, sub.pipeline, title.height);
    Band& row = sub.addBand(BandKind::Detail, QStringLiteral("ppDetailBand6"), 4.763);
    add(row, kReasonsRow, sub.pipeline, row.height);
    Band& total = sub.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand3"), 10.583);
    add(total, kReasonsSummary, sub.pipeline, total.height);
}

void TemplateBuilder::pageFooter(report::Report& report) {
    Band& band = report.addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 22.49);
    band.beforePrint = hooks_.ppFooterBand1BeforePrint;
    add(band, kPageFooter, pipes_.ppBDEPipeline1, band.height);
}

// The pipeline set here drives the rows of the subreport. Callers pass sub.pipeline on to add(),
// so that the texts inside read the same data and not that of the surrounding band.
report::SubReport& TemplateBuilder::subReport(Band& band, const char* name, Rect rect, Pipeline* data) {
    auto& sub = component<report::SubReport>(band, name);
    sub.geometry = rectF(rect);
    sub.pipeline = data;
    return sub;
}

template <class T, class Container>
T& TemplateBuilder::component(Container& into, const char* name) {
    // The word `template` is needed because the type of `into` depends on a template parameter;
    // without it the compiler would read the < as a comparison.
    T& added = into.template add<T>(utf8(name));
    // By now the duplicate is already in the band. The exception leaves build(), and the half-made
    // report is freed with its unique_ptr, so no report with an ambiguous name gets out.
    if (!objects_.emplace(name, &added).second) {
        throw std::logic_error(std::string("the R10 template names two objects ") + name);
    }
    return added;
}

template <class Container>
void TemplateBuilder::add(Container& into, std::span<const Printable> rows, Pipeline* data,
                          double bandHeight) {
    for (const Printable& row : rows) {
        std::visit(
            [&](const auto& item) {
                using Item = std::decay_t<decltype(item)>;
                // The branch is chosen at compile time for each alternative of Printable. A type
                // added to the variant without an add() overload for it stops the build instead of
                // being left out of the print.
                if constexpr (std::is_same_v<Item, Box> || std::is_same_v<Item, Rule>) {
                    add(into, item, bandHeight);
                } else if constexpr (std::is_same_v<Item, Text> || std::is_same_v<Item, Sum>) {
                    add(into, item, data);
                } else {
                    add(into, item);
                }
            },
            row);
    }
}

template <class Container>
void TemplateBuilder::add(Container& into, const Text& text, Pipeline* data) {
    const report::TextStyle textStyle = style(text.font, text.alignment, text.colour);
    // The style comes first because a Place without a height takes one line of this very font.
    const QRectF box = textBox(text.place, textStyle.font);
    const Content& content = text.content;
    // Captions end here as labels: they have no pipeline and no format, so nothing below applies
    // to them.
    if (content.source == Source::Caption || content.source == Source::FixedCaption) {
        auto& label = component<report::Label>(into, text.name);
        label.caption = utf8(content.value);
        label.style = textStyle;
        label.geometry = box;
        label.fixedWidth = content.source == Source::FixedCaption;
        return;
    }
    auto& dataText = component<report::DBText>(into, text.name);
    dataText.pipeline = data;
    dataText.field = utf8(content.value);
    dataText.displayFormat = utf8(content.format);
    dataText.style = textStyle;
    dataText.geometry = box;
    // At most one of these three switches is on, because each follows from a single Source; a
    // plain field has none of them and keeps its box. shrinkToFit is separate and goes with the
    // number mark.
    dataText.autoSize = content.source == Source::GrowingField;
    dataText.wordWrap = content.source == Source::WrappedField;
    dataText.blankWhenZero = content.source == Source::BlankWhenZeroField;
    dataText.shrinkToFit = content.number;
}

template <class Container>
void TemplateBuilder::add(Container& into, const Box& box, double bandHeight) {
    auto& shape = component<report::Shape>(into, box.name);
    shape.geometry = rectF(box.rect);
    // Only the height is replaced; left, top and width come from the table. The boxes that use
    // this start at the top of the band, so the height of the band takes them exactly to its foot.
    if (box.height != Height::AsGiven) {
        shape.geometry.setHeight(bandHeight);
    }
    shape.stretchWithBand = box.height == Height::GrowingBand;
    // An empty optional is passed on as empty and not turned into a default QColor, so the shape
    // can tell "no fill" from a colour.
    shape.fill = box.paint.fill ? std::optional(QColor::fromRgb(*box.paint.fill)) : std::nullopt;
    shape.outline = box.paint.outline ? std::optional(QColor::fromRgb(*box.paint.outline)) : std::nullopt;
}

template <class Container>
void TemplateBuilder::add(Container& into, const Rule& line, double bandHeight) {
    auto& drawn = component<report::Line>(into, line.name);
    drawn.orientation = line.orientation;
    drawn.geometry = rectF(line.rect);
    // Turns the zero height of rule() into the height of the band: ppLine7, for example, becomes
    // 3.704 mm long. Rules made by horizontal() and vertical() keep the length they were given.
    if (line.height != Height::AsGiven) {
        drawn.geometry.setHeight(bandHeight);
    }
    drawn.stretchWithBand = line.height == Height::GrowingBand;
}

template <class Container>
void TemplateBuilder::add(Container& into, const Sum& sum, Pipeline* data) {
    auto& calc = component<report::DBCalc>(into, sum.name);
    calc.pipeline = data;
    calc.field = utf8(sum.field);
    calc.style = style(sum.font, sum.alignment, kBlack);
    calc.geometry = textBox(sum.place, calc.style.font);
    // A sum is a count: cut short it would read as another count.
    calc.shrinkToFit = true;
}

template <class Container>
void TemplateBuilder::add(Container& into, const Picture& picture) {
    component<report::Image>(into, picture.name).geometry = rectF(picture.rect);
}

template <class Container>
void TemplateBuilder::add(Container& into, const Variable& variable) {
    auto& value = component<report::SystemVariable>(into, variable.name);
    value.kind = variable.kind;
    value.displayFormat = utf8(variable.format);
    value.style = style(variable.font, Alignment::Left, variable.colour);
    value.geometry = textBox(variable.place, value.style.font);
}

report::TextStyle TemplateBuilder::style(const Font& font, Alignment alignment, QRgb colour) const {
    return {fontSpec(font), QColor::fromRgb(colour), alignment};
}

QRectF TemplateBuilder::textBox(const Place& place, const report::FontSpec& font) const {
    // A box that states its height keeps it, as the status text does with 2.91 mm. With 0 the
    // measured line height is used, so a larger font gets a taller box without a change in the
    // tables.
    const double height = place.height > 0 ? place.height : metrics_.lineHeightMm(font);
    return {place.left, place.top, place.width, height};
}

void requirePipelines(const R10Pipelines& pipelines) {
    // The order must follow the numbers in the names, because the message is made from the index:
    // an empty second entry reports ppBDEPipeline2.
    const Pipeline* all[] = {pipelines.ppBDEPipeline1, pipelines.ppBDEPipeline2, pipelines.ppBDEPipeline3,
                             pipelines.ppBDEPipeline4, pipelines.ppBDEPipeline5, pipelines.ppBDEPipeline6,
                             pipelines.ppBDEPipeline7, pipelines.ppBDEPipeline8};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        if (all[i] == nullptr) {
            throw std::invalid_argument("the R10 template needs ppBDEPipeline" + std::to_string(i + 1));
        }
    }
}

}  // namespace

R10Template::R10Template(const R10Pipelines& pipelines, const R10Hooks& hooks) {
    // Comes before any building, as build() dereferences several pipelines at once. A missing one
    // thus ends in an exception that names it and not in a crash.
    requirePipelines(pipelines);
    TemplateBuilder builder(pipelines, hooks);
    // The report has to be stored before the lookups below: the pointers refer to objects inside
    // it and stay usable only as long as report_ holds it. The builder and its name map go away at
    // the end of the constructor.
    report_ = builder.build();
    // These are the objects that stay reachable after building. A name misspelt here or in a
    // table, or one of another type, throws while the template is constructed and not later in the
    // middle of a print.
    ppImage1_ = &builder.named<report::Image>("ppImage1");
    ppLblProcedencia_ = &builder.named<report::Label>("ppLblProcedencia");
    ppLblLote_ = &builder.named<report::Label>("ppLblLote");
    ppLblCamara_ = &builder.named<report::Label>("ppLblCamara");
    ppTxtAssinatura_ = &builder.named<report::Label>("ppTxtAssinatura");
    ppLblTotalGeral_ = &builder.named<report::Label>("ppLblTotalGeral");
    ppLabel7_ = &builder.named<report::Label>("ppLabel7");
    ppSystemVariable1_ = &builder.named<report::SystemVariable>("ppSystemVariable1");
    ppSubReport5_ = &builder.named<report::SubReport>("ppSubReport5");
    ppShape18_ = &builder.named<report::Shape>("ppShape18");
    ppDBText24_ = &builder.named<report::DBText>("ppDBText24");
}

R10Template::~R10Template() = default;

}  // namespace r10::ph_record
