// Record field lists: the check of every list the layouts write with, the
// faults it finds, and the writer's refusals.
#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "boleto/bancos.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"
#include "fixtures.h"

namespace boleto {
namespace {

using namespace detail;
using enum TipoCampo;

// Runs ProblemaDoRegistro over the layouts' own lists, then over hand-made faulty lists and lists
// built by MV_DERIVAR_CAMPOS, and finally drives Escrever with the small record kTeste. The check
// reports a reason and a field index, and a null reason means the list is sound. Several lists are
// also proved at compile time with RegistroValido, so a broken one stops the build before a test
// runs. Columns count from 1 while string offsets count from 0, so column 395 is read at offset
// 394.
TEST(Registro, EveryListOfTheLayoutsIsSound) {
    // An empty collection would let the loop below pass without checking anything.
    ASSERT_FALSE(RegistrosDasRemessas().empty());
    for (const Registro* r : RegistrosDasRemessas()) {
        const ProblemaCampo p = ProblemaDoRegistro(*r);
        EXPECT_EQ(p.motivo, nullptr) << DescreverProblema(*r, p);
        const Campo& ultimo = r->campos.back();
        // Last column the field covers, counted from 1: a field at 395 with width 6 ends at 400.
        const int fim = ultimo.inicio + ultimo.tamanho - 1;
        EXPECT_TRUE(fim == r->comprimento || fim == r->extendido) << r->nome;
    }
}

// Lists with one fault each, and the field the check names.
constexpr Campo kSobreposto[] = {{1, 10, Texto, "a"}, {10, 391, Texto, "b"}};
// Column 11 belongs to no field. The second field still ends at 400, so the gap is the sole fault.
constexpr Campo kLacuna[] = {{1, 10, Texto, "a"}, {12, 389, Texto, "b"}};
// Ends at 11 + 389 - 1 = 399, one short of 400. The same list is used again with a stated length
// of 399, where its end matches and the length itself is refused.
constexpr Campo kCurto[] = {{1, 10, Texto, "a"}, {11, 389, Texto, "b"}};
constexpr Campo kLongo[] = {{1, 10, Texto, "a"}, {11, 391, Texto, "b"}};
// The fixed text has one character for two columns; the columns themselves join up and end at 400.
constexpr Campo kFixoErrado[] = {{1, 2, Fixo, "tipo", "1"}, {3, 398, Brancos, "b"}};
// The columns are sound, 11 to 400. The fault is the optional flag on a field inside the base
// length, since leaving it out would shorten the record.
constexpr Campo kOpcionalDentro[] = {{1, 10, Texto, "a"}, {11, 390, Texto, "b", nullptr, true}};
constexpr Campo kComecaDepois[] = {{2, 399, Texto, "a"}};
// Covers 401 to 444, past the base length. It is refused where the record states no extended
// length and accepted below where 444 is given.
constexpr Campo kCauda[] = {{1, 400, Texto, "a"}, {401, 44, Livre, "chave", nullptr, true}};

struct CasoLista {
    Registro r;
    const char* motivo;
    // Zero-based index into the record's fields, or -1 when the fault lies in the record's length
    // and not in a field.
    int campo;
};

const CasoLista kListas[] = {
    {{"sobreposto", kSobreposto, 400}, "campo sobreposto ao anterior", 1},
    {{"lacuna", kLacuna, 400}, "lacuna antes do campo", 1},
    {{"curto", kCurto, 400}, "fim do registro diferente do seu comprimento", 1},
    {{"longo", kLongo, 400}, "campo além do fim do registro", 1},
    {{"fixo", kFixoErrado, 400}, "texto fixo de tamanho diferente do campo", 0},
    {{"opcional", kOpcionalDentro, 400}, "campo opcional dentro do registro", 1},
    {{"começo", kComecaDepois, 400}, "lacuna antes do campo", 0},
    {{"comprimento", kCurto, 399}, "comprimento diferente de 240 e 400", -1},
    {{"cauda sem comprimento", kCauda, 400}, "fim do registro diferente do seu comprimento", 1},
};

TEST(Registro, TheCheckFindsEachFault) {
    for (const CasoLista& c : kListas) {
        SCOPED_TRACE(c.r.nome);
        const ProblemaCampo p = ProblemaDoRegistro(c.r);
        ASSERT_NE(p.motivo, nullptr);
        EXPECT_STREQ(p.motivo, c.motivo);
        EXPECT_EQ(p.campo, c.campo);
    }
    static_assert(RegistroValido(Registro{"cauda", kCauda, 400, 444}));
    EXPECT_EQ(DescreverProblema(kListas[0].r, ProblemaDoRegistro(kListas[0].r)),
              "Registro sobreposto: campo sobreposto ao anterior (campo b, coluna 10)");
}

// A list stated as its departures from a shared one: the departures take the
// columns of the fields they cross, and a departure that leaves a gap or
// overlaps is found by the same check.
constexpr Campo kBase[] = {{1, 1, Fixo, "tipo", "1"}, {2, 9, Numero, "conta"}, {11, 20, Texto, "nome"},
                           {31, 364, Brancos, "brancos"}, {395, 6, Numero, "sequência"}};
// The first two entries split conta (2-10) into 2-5 and 6-10, and the last two split brancos
// (31-394) into 31-38 and 39-394. Three base fields stay, which with these four gives the seven
// asserted below.
constexpr Campo kTroca[] = {{2, 4, Numero, "agência"}, {6, 5, Numero, "conta"}, {31, 8, Data8, "data"},
                            {39, 356, Brancos, "brancos"}};
constexpr auto kDerivado = MV_DERIVAR_CAMPOS(kBase, kTroca);
static_assert(kDerivado.size() == 7 && RegistroValido(Registro{"derivado", kDerivado, 400}));
static_assert(Pos(Registro{"derivado", kDerivado, 400}, "data").inicio == 31);
constexpr Campo kTrocaComLacuna[] = {{31, 8, Data8, "data"}};  // leaves 39-394 without a field
// The base field brancos is dropped whole although the departure covers just 31-38, so the next
// field is sequência at 395 and the check names that one.
constexpr auto kComLacuna = MV_DERIVAR_CAMPOS(kBase, kTrocaComLacuna);
constexpr Campo kTrocaSobreposta[] = {{5, 10, Texto, "nome curto"}};  // crosses conta and nome, leaves 2-4 and 15-30
constexpr auto kSobrepostoDerivado = MV_DERIVAR_CAMPOS(kBase, kTrocaSobreposta);

TEST(Registro, ADerivedListTakesItsDeparturesAndIsChecked) {
    std::string colunas;
    for (const Campo& c : kDerivado) colunas += std::to_string(c.inicio) + ":" + c.nome + " ";
    EXPECT_EQ(colunas, "1:tipo 2:agência 6:conta 11:nome 31:data 39:brancos 395:sequência ");
    const ProblemaCampo lacuna = ProblemaDoRegistro(Registro{"lacuna", kComLacuna, 400});
    ASSERT_NE(lacuna.motivo, nullptr);
    EXPECT_STREQ(lacuna.motivo, "lacuna antes do campo");
    // The index refers to the derived list, not to kBase: here it is 4, after tipo, conta, nome
    // and data.
    EXPECT_STREQ(kComLacuna[static_cast<std::size_t>(lacuna.campo)].nome, "sequência");
    const ProblemaCampo sobreposto = ProblemaDoRegistro(Registro{"sobreposto", kSobrepostoDerivado, 400});
    ASSERT_NE(sobreposto.motivo, nullptr);
    // Crossed base fields are removed, so the departure causes gaps and no overlap. The first gap,
    // 2-4, is the one reported, hence the field after it, nome curto at column 5.
    EXPECT_STREQ(sobreposto.motivo, "lacuna antes do campo");
    EXPECT_STREQ(kSobrepostoDerivado[static_cast<std::size_t>(sobreposto.campo)].nome, "nome curto");
}

// Fixo and Brancos fields take no value from the caller, so these nine fields need seven values,
// in list order. The optional key still needs its place in the values, where an empty text leaves
// the field out.
constexpr Campo kCamposTeste[] = {
    {1, 1, Fixo, "tipo", "1"},      {2, 5, Numero, "agência"},   {7, 8, Numero, "CEP do pagador"},
    {15, 10, Texto, "nome"},        {25, 6, Data6, "vencimento"}, {31, 13, Valor, "valor do documento"},
    {44, 351, Brancos, "brancos"},  {395, 6, Numero, "Remessa, sequência"},
    {401, 44, Livre, "chave da NF-e", nullptr, true},
};
constexpr Registro kTeste{"teste", kCamposTeste, 400, 444};
static_assert(RegistroValido(kTeste));
static_assert(Pos(kTeste, "vencimento").inicio == 25 && Pos(kTeste, "vencimento").tamanho == 6);

TEST(Registro, TheWriterFillsEachFieldByItsKind) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.NumeroDocumento = "DOC7";
    const TDateTime venc = platform::sys::EncodeDate(2026, 12, 31);
    const std::string linha = Escrever(
        kTeste, {123, DigitsOnly("59000-12"), "NOME MAIS LONGO QUE DEZ", venc, Currency::FromString("150,25"), 2, ""}, &t);
    ASSERT_EQ(linha.size(), 400u);
    // Numbers are zero-filled on the left and text is cut or blank-filled on the right. The seven
    // digits 5900012 become 05900012, and 150,25 is written in cents as 15025 over 13 columns.
    EXPECT_EQ(linha.substr(0, 43), "1" "00123" "05900012" "NOME MAIS " "311226" "0000000015025");
    EXPECT_EQ(linha.substr(394), "000002");
    const std::string chave(44, '7');
    EXPECT_EQ(Escrever(kTeste, {1, "", "", venc, Currency(), 1, chave}, &t).substr(400), chave);
    // Accented text is filled by characters: more bytes than the record's columns.
    const std::string acentuada = Escrever(kTeste, {1, "", "JOÃO", venc, Currency(), 1, "Ç" + chave.substr(1)}, &t);
    // 444 characters plus one extra byte each for Ã and Ç in UTF-8. The first shifts later offsets
    // by one, so the sequence is read at 395 instead of 394.
    ASSERT_EQ(acentuada.size(), 446u);
    EXPECT_EQ(acentuada.substr(14, 11), "JOÃO      ");
    EXPECT_EQ(acentuada.substr(395, 6), "000001");
    EXPECT_EQ(acentuada.substr(401), "Ç" + chave.substr(1));
}

// Whole numbers of every digit count fill their fields as their zero-filled text.
TEST(Registro, NumbersOfEveryWidth) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    const TDateTime venc = platform::sys::EncodeDate(2026, 12, 31);
    std::vector<std::int64_t> valores;
    // Takes the values around each power of ten, where the digit count changes: p = 100 gives 99,
    // 100, 101 and 503. The largest, 50003, still fits the five-column field.
    for (std::int64_t p = 1; p <= 10000; p *= 10) valores.insert(valores.end(), {p - 1, p, p + 1, 5 * p + 3});
    valores.push_back(99999);
    for (std::int64_t v = 0; v < 100000; v += 7919) valores.push_back(v);
    for (std::int64_t v : valores) {
        // The same integer goes to the Numero and the Valor field. An integer in a Valor field is
        // written as it stands, without scaling to cents.
        const std::string linha = Escrever(kTeste, {v, "", "", venc, v, static_cast<std::int64_t>(1), ""}, &t);
        auto preenchido = [&](std::size_t n) {
            const std::string d = std::to_string(v);
            return std::string(n - d.size(), '0') + d;
        };
        ASSERT_EQ(linha.substr(1, 5), preenchido(5)) << v;
        ASSERT_EQ(linha.substr(30, 13), preenchido(13)) << v;
    }
    // 100000 is the first value with six digits; a number too wide must throw and not lose digits.
    for (std::int64_t grande : {100000, 123456, 999999})
        EXPECT_THROW(Escrever(kTeste, {grande, "", "", venc, 0, 1, ""}, &t), EOrviBoleto) << grande;
}

struct Recusa {
    const char* caso;
    // Owns its text, because the pointer from what() does not outlive the caught exception.
    std::string mensagem;
};

TEST(Registro, ValuesThatDoNotFitAreRefusedByName) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.NumeroDocumento = "DOC7";
    const TDateTime d = platform::sys::EncodeDate(2026, 12, 31);
    const Currency z;
    auto erro = [&](std::initializer_list<ValorCampo> v) -> std::string {
        try {
            Escrever(kTeste, v, &t);
        } catch (const EOrviBoleto& e) {
            return e.what();
        }
        // Matches no expected message, so a row that is wrongly accepted shows up as a failed
        // comparison.
        return "written";
    };
    // Every row departs from a fitting set of values in one respect, so the message can be tied to
    // that field.
    const Recusa casos[] = {
        {"number too long", erro({123456, "", "", d, z, 1, ""})},
        {"mask left in a numeric field", erro({1, "59000-12", "", d, z, 1, ""})},
        {"digits too long", erro({1, "123456789", "", d, z, 1, ""})},
        {"amount too long", erro({1, "", "", d, Currency::FromString("100000000000,00"), 1, ""})},
        {"sequence too long", erro({1, "", "", d, z, 1234567, ""})},
        {"key of another width", erro({1, "", "", d, z, 1, "123"})},
        {"a value missing", erro({1, "", "", d, z, 1})},
        {"a value too many", erro({1, "", "", d, z, 1, "", ""})},
        {"not a date", erro({1, "", "", "3112", z, 1, ""})},
    };
    // Paired with casos by position, so a row added or moved there needs the same change here. The
    // amount appears in cents, 14 digits for 13 columns, and the sequence message carries no title
    // number.
    const char* esperado[] = {
        "Título DOC7, agência: o valor 123456 não cabe em 5 posições",
        "Título DOC7, CEP do pagador: o valor \"59000-12\" não é numérico",
        "Título DOC7, CEP do pagador: o valor \"123456789\" não cabe em 8 posições",
        "Título DOC7, valor do documento: o valor 10000000000000 não cabe em 13 posições",
        "Remessa, sequência: o valor 1234567 não cabe em 6 posições",
        "Título DOC7, chave da NF-e: o valor não tem 44 posições",
        "Registro teste: faltam valores a partir do campo chave da NF-e",
        "Registro teste: valores além do último campo",
        "Título DOC7, vencimento: data inválida",
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(casos[i].mensagem, esperado[i]) << casos[i].caso;
}

}  // namespace
}  // namespace boleto
