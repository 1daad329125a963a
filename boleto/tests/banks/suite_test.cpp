// One suite over every complete layout, parameterised by the banks' rows:
// the remittances in 400 and 240 columns (lengths, record types, segment
// letters, sequence numbers, batch and file counts), the bank's identity in
// the headers, a 240 and a 400 return read back, and the bar codes and
// digitable lines for the outside check. Rows say where a bank frames its
// files or places its return columns its own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "boleto/bancos.h"
#include "boleto/detail/strings.h"
#include "harness.h"
#include "boleto/tests/digitos_febraban.h"

namespace boleto {
namespace {

using namespace banks_testing;

std::string Zeros(std::size_t v, std::size_t largura) {
    std::string s = std::to_string(v);
    return std::string(largura > s.size() ? largura - s.size() : 0, '0') + s;
}

// Where a bank's CNAB 400 return departs from the common one, as its manual
// publishes it: the bank number the header carries (empty: the row's), the
// header's company block (27-46), the detail's record type, the nosso
// número's columns and the credit date's.
struct Retorno400 {
    const char* banco;
    const char* empresa;
    char tipo;
    long nosso, larguraNosso, credito;
    long marcaCredito = 0;  // a column that must hold a non-zero number for the credit date to count
    long documento = 117, larguraDocumento = 10;  // the document number's columns
    long larguraData = 6;  // 6: dates as ddmmyy; 8: as ddmmyyyy
    long vencimento = 147, valor = 153, recebido = 254;  // the due date's, the amount's and the paid amount's columns
    TDateTime TOrviTitulo::*dataCredito = &TOrviTitulo::DataCredito;  // the date the credit column fills
};
constexpr Retorno400 kRetornoComum{"", "00000000000000004567", '1', 71, 11, 296};
// Agency, account and no six-digit convênio: the convênio of 7 digits leads (150).
constexpr Retorno400 kRetornoBB7{"", "12345000123456000000", '7', 64, 17, 176};
// BRB: the printed nosso número in 71-82, the document in 129-140, dates of
// eight digits, the due date in 149, the amounts in 157 and 258; no credit
// date, the write-off date in 300.
constexpr Retorno400 kRetornoBRB{.banco = "", .empresa = "", .tipo = '1', .nosso = 71, .larguraNosso = 12, .credito = 300,
                                 .documento = 129, .larguraDocumento = 12, .larguraData = 8, .vencimento = 149,
                                 .valor = 157, .recebido = 258, .dataCredito = &TOrviTitulo::DataBaixa};

// Where a bank's CNAB 240 return departs from FEBRABAN's: the bank number its
// headers carry (empty: the row's), the column of the payee's inscription in
// the batch header and the type written before its number, and how far
// segment T's columns from the carteira on are shifted.
struct Retorno240 {
    const char* banco = "";
    long inscricao = 18;
    const char* tipoInscricao = "2";
    long desvioT = 0;
};
// BB for Sicoob: headers under the correspondent's 756, the inscription in
// 134-149, segment T one column further from the carteira (of two) on.
constexpr Retorno240 kRetornoBrasilSicoob{"756", 134, "02", 1};

// The frame of a CNAB 400 remittance: the header's length and first
// characters, the first characters of every detail (nullptr: any but a
// header's or trailer's) and whether every record carries its line number in
// 395-400 (else the trailer alone).
struct Quadro400 {
    std::size_t cabecalho = 400;
    const char* marca = "01REMESSA";
    const char* detalhe = nullptr;
    bool numerados = true;
};
// BRB: a "DCB001" header of 39 characters, "01" details without line numbers.
constexpr Quadro400 kQuadroBRB{39, "DCB001", "01", false};

// The frame of a CNAB 240 remittance: a file header and trailer around the
// batch (else the batch's alone), the bank number the headers carry and the
// one the other records carry (empty: the row's).
struct Quadro240 {
    bool arquivo = true;
    const char* bancoCabecalho = "";
    const char* bancoRegistros = "";
};
// BB for Sicoob: one batch under the correspondent's 756, its segments and trailer under "000".
constexpr Quadro240 kQuadroBrasilSicoob{false, "756", "000"};

struct Completo {
    TOrviTipoCobranca tipo;
    const char* rotulo;
    const char* carteira;
    bool c240;  // writes CNAB 240 (every complete layout writes CNAB 400)
    Retorno400 r400;
    const char* banco400 = "";  // the bank the CNAB 400 header names, when not the row's
    bool retorno240Febraban = true;  // false: segments T and U of its own columns (read in the bank's test)
    const char* convenio = nullptr;  // the payee's convênio, when the common one has no place in the bank's codes
    bool c400 = true;  // writes CNAB 400 (false: refuses it both ways)
    bool retorno400Comum = true;  // false: its CNAB 400 return has columns of its own (read in the bank's test)
    bool le240 = false;  // reads a FEBRABAN CNAB 240 return though it writes no CNAB 240
    const char* operacao = "";    // the payee's operation, where the free field carries it
    const char* modalidade = "";  // the payee's modality, where the free field carries it
    const char* codigoCedente = nullptr;  // the payee code, when the common one does not fit the free field
    void (*ajustar)(TOrviTitulo&) = nullptr;  // what the bank requires of every title
    std::size_t detalheEstendido = 0;  // the documented length of its CNAB 400 detail, when not 400
    Conta conta = {};  // the payee's account, when the common one does not fit the bank's columns
    Quadro400 quadro400 = {};
    Quadro240 quadro240 = {};
    Retorno240 r240 = {};
};
constexpr bool kSo240 = false, kProprio = false, kLe240 = true;

const Completo kCompletos[] = {
    {cobBancoDoBrasil, "BancoDoBrasil", "17", true, kRetornoBB7, "", true, nullptr, true, true, false, "", "019"},
    {cobBancoDoBrasilAPI, "BancoDoBrasilAPI", "17", true, kRetornoBB7, "", true, nullptr, true, true, false, "", "019"},
    {cobBancoDoBrasilWS, "BancoDoBrasilWS", "17", true, kRetornoBB7, "", true, nullptr, true, true, false, "", "019"},
    {cobPenseBankAPI, "PenseBank", "17", true, kRetornoBB7, "", true, nullptr, true, true, false, "", "019"},
    {cobBradesco, "Bradesco", "09", true, kRetornoComum},
    {cobBancoAthenaBradesco, "Athena", "09", true, kRetornoComum},
    {cobBancoQITechSCD, "QITechSCD", "09", true, kRetornoComum},
    {cobBancoUY3, "UY3", "09", true, kRetornoComum},
    {cobBancoBocomBBM, "BocomBBM", "09", false, {"107", "00000000000000004567", '1', 71, 11, 296}},
    {cobMoneyPlus, "MoneyPlus", "09", true, kRetornoComum},
    // Agency, "00", account and digit in 27-38; the number in 86-93.
    {cobItau, "Itau", "109", true, {"", "123400123456        ", '1', 86, 8, 296}},
    // Agency and payee code in 27-37; the number in 59-73.
    {cobCaixaEconomica, "Caixa", "RG", true, {"", "1234004567          ", '1', 59, 15, 294}},
    // SICOB: agency, digit, account and digit in 27-40; the number in 63-72; the credit date counts with 176-181.
    {cobCaixaSicob, "CaixaSicob", "DE", true, {"", "12345001234566      ", '1', 63, 10, 294, 176}},
    // Safra's files on Bradesco's bar code: 422 in the headers; the number in 63-71.
    {cobSafraBradesco, "SafraBradesco", "09", false, {"422", "12340001234506      ", '1', 63, 9, 296}, "422"},
    // The number in 63-69 without its digit.
    {cobSantander, "Santander", "101", true, {"", "00000000000000004567", '1', 63, 7, 296}, "", false},
    // Agency and account in 27-40, read from the first detail; the number in 63-71.
    {cobBancoSafra, "Safra", "1", true, {"", "00000000000000004567", '1', 63, 9, 296}},
    // Sicoob: the number without its digit in 67-73; the credit date in 176-181.
    {cobBancoSicoob, "Sicoob", "1", true, {"", "00000000000000004567", '1', 67, 7, 176}},
    // Ailos: detail type 7, the composite number in 64-80; a convênio of 6 digits in the bar code.
    {cobBancoAilos, "Ailos", "01", true, kRetornoBB7, "", true, "101002"},
    {cobBancoCECRED, "AilosCECRED", "01", true, kRetornoBB7, "", true, "101002"},
    // CrediSIS with a convênio of 6: record 1, the number in 63-73; the credit date in 176-181.
    {cobCrediSIS, "CrediSIS", "2", true, {"", "12345000123456123456", '1', 63, 11, 176}, "", true, "123456"},
    // Unicred RS on the base readers: the 10-digit number in 71-80.
    {cobUnicredRS, "UnicredRS", "1", true, {"", "00000000000000004567", '1', 71, 10, 296}},
    // Unicred ES: its own reader, the number in 46-61, the credit date in 176-181.
    {cobUnicredES, "UnicredES", "1", true, {"", "00000000000000004567", '1', 46, 16, 176}},
    // Cresol 133: Cresol SC/RS's CNAB 400 reader (the number in 71-81), its own CNAB 240.
    {cobBancoCresol, "Cresol", "09", true, kRetornoComum},
    // Pine's files for both: the number in 63-72, the credit date in 386-391; no CNAB 240 of their own.
    {cobBancoPine, "Pine", "109", false, {"", "4567", '1', 63, 10, 386, 0, 38, 25}, "", false},
    {cobBancoPineBradesco, "PineBradesco", "09", false, {"643", "4567", '1', 63, 10, 386, 0, 38, 25}, "643", false},
    // The base reader with the common positions; no CNAB 240 of its own.
    {cobBancoAlfa, "Alfa", "09", false, kRetornoComum, "", false},
    // The number in 63-71; the document number read trimmed.
    {cobBancoRendimento, "Rendimento", "09", false, {"", "00000000004567", '1', 63, 9, 296, 0, 117, 4}, "", false},
    // The number in 63-72; the credit date in 386-391.
    {cobBancoABCBrasil, "ABCBrasil", "110", true, {"", "00000000000000004567", '1', 63, 10, 386}},
    // Agency, "00", account and digit in 27-40; the number in 63-69; no CNAB 240 of its own.
    {cobBancoDoNordeste, "Nordeste", "01", false, {"", "12340000123456      ", '1', 63, 7, 296}},
    // The base reader with the number in 71-76; its CNAB 240 is the base's (not read here).
    {cobBancoMercantil, "Mercantil", "01", false, {"", "00000000000000004567", '1', 71, 6, 296}, "", false},
    // The kinds below joined the suite later; where their CNAB 400 return has
    // columns of its own it is read in the bank's test (kProprio).
    {cobBS2, "BS2", "09", false, kRetornoComum, "", false, nullptr, true, kProprio},
    {cobBTGPactual, "BTGPactual", "09", true, kRetornoComum, "", true, nullptr, kSo240},
    {cobBancoCresolSCRS, "CresolSCRS", "09", false, kRetornoComum, "", false},
    {cobBancoDaAmazonia, "Amazonia", "09", true, kRetornoComum, "", true, "4567", kSo240},
    {cobBancoFibra, "Fibra", "09", false, kRetornoComum, "", false, nullptr, true, kProprio},
    {cobBancoInter, "Inter", "09", false, kRetornoComum, "", false, nullptr, true, kProprio},
    {cobBancoSisprime, "Sisprime", "09", false, kRetornoComum, "", false},
    {cobBancoSofisaSantander, "SofisaSantander", "09", false, kRetornoComum, "637", false, nullptr, true, kProprio},
    {cobBancoVotorantim, "Votorantim", "09", false, kRetornoComum, "", false, nullptr, true, kProprio},
    {cobBancoob, "Bancoob", "09", true, kRetornoComum, "", true, nullptr, true, kProprio},
    {cobBanese, "Banese", "09", true, kRetornoComum, "", true, nullptr, true, kProprio},
    {cobBanestes, "Banestes", "09", true, kRetornoComum, "", false, nullptr, true, kProprio},
    {cobBanrisul, "Banrisul", "09", true, kRetornoComum, "", true, nullptr, true, kProprio},
    {cobBicBanco, "Bic", "09", false, kRetornoComum, "320", true, nullptr, true, kProprio, kLe240, "", "001", "456"},
    {cobBradescoSICOOB, "BradescoSicoob", "09", false, kRetornoComum, "756", true, nullptr, true, kProprio},
    {cobCitiBank, "CitiBank", "09", true, kRetornoComum, "", false, nullptr, kSo240},
    {cobDaycoval, "Daycoval", "09", false, kRetornoComum, "", true, nullptr, true, kProprio, false, "1234567"},
    {cobHSBC, "HSBC", "1", false, kRetornoComum, "", true, nullptr, true, kProprio, kLe240},
    {cobSicred, "Sicredi", "09", true, kRetornoComum, "", true, nullptr, true, kProprio},
    {cobUnicredSC, "UnicredSC", "09", false, kRetornoComum, "", true, nullptr, true, true, kLe240},
    {cobUniprime, "Uniprime", "09", false, kRetornoComum, "", true, nullptr, true, kProprio, kLe240},
    {cobUniprimeNortePR, "UniprimeNortePR", "09", false, kRetornoComum, "", true, nullptr, true, true, kLe240},
    {cobBancoSulcredi, "Sulcredi", "09", true, kRetornoComum, "", true, nullptr, kSo240},
    {cobBancoIndustrialBrasil, "IndustrialBrasil", "110", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "1234567"},
    {cobBancoOriginal, "Original", "09", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "1234567"},
    // Credisan: monthly interest and a percentage fine; Vórtx: document numbers of digits, interest per day.
    {cobBancoCredisan, "Credisan", "1", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "", "3",
     nullptr, [](TOrviTitulo& t) {
         t.CodigoMulta = cmPercentual;
         t.CodigoMoraJuros = cjTaxaMensal;
     }},
    {cobBancoVortx, "Vortx", "101", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "", "", "12345",
     [](TOrviTitulo& t) {
         t.NumeroDocumento = std::to_string(100 + t.NumeroDocumento.back() - '0');
         t.CodigoMoraJuros = cjValorDia;
     }},
    // C6 and Pefisa: the detail of 710 characters.
    {cobBancoC6, "C6", "09", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "", "", nullptr, nullptr, 710},
    {cobBancoPefisa, "Pefisa", "09", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "", "", nullptr, nullptr,
     710},
    {cobBancoSofisa, "Sofisa", "1", false, kRetornoComum, "", false, nullptr, true, kProprio, false, "1234567"},
    {cobBancoSofisaItau, "SofisaItau", "109", false, kRetornoComum, "637", false, nullptr, true, kProprio, false, "1234567"},
    // BRB: its own CNAB 400 frame and return, a key of agency 3 and account 6 with the modality; no CNAB 240.
    {.tipo = cobBRB, .rotulo = "BRB", .carteira = "1", .c240 = false, .r400 = kRetornoBRB, .modalidade = "1",
     .conta = {.agencia = "123", .conta = "012345"}, .quadro400 = kQuadroBRB},
    // BB for Sicoob: a CNAB 240 of one batch and no file header, its own T columns; no CNAB 400.
    {.tipo = cobBancoDoBrasilSICOOB, .rotulo = "BrasilSicoob", .carteira = "17", .c240 = true, .r400 = kRetornoBB7,
     .convenio = "0001234567", .c400 = false, .quadro240 = kQuadroBrasilSicoob, .r240 = kRetornoBrasilSicoob},
};

class BancoCompleto : public ::testing::TestWithParam<Completo> {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(GetParam().tipo);
        Beneficiario(b, GetParam().conta);
        if (GetParam().convenio) b.Cedente().Convenio = GetParam().convenio;
        b.Cedente().Operacao = GetParam().operacao;
        b.Cedente().Modalidade = GetParam().modalidade;
        if (GetParam().codigoCedente) b.Cedente().CodigoCedente = GetParam().codigoCedente;
        Titulo(b, GetParam().carteira, "NF-1", "101", "150,00", EncodeDate(2027, 1, 15));
        TOrviTitulo& t = Titulo(b, GetParam().carteira, "NF-2", "102", "2500,75", EncodeDate(2027, 2, 20));
        Avalista(t);
        t.Mensagem() = {"Primeira linha", "Segunda linha"};
        if (GetParam().ajustar)
            for (int i = 0; i < b.ListadeBoletos().Count(); ++i) GetParam().ajustar(b.ListadeBoletos()[i]);
    }
    std::vector<std::string> Remessa(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(7, out);
        const std::size_t cabecalho = GetParam().quadro400.cabecalho;
        if (layout == c400 && cabecalho != 400) {
            const std::size_t fim = out.str().find("\r\n");
            EXPECT_EQ(fim, cabecalho) << "the header's length";
            ExpectRegistrosCnab(out.str().substr(fim == std::string::npos ? 0 : fim + 2), 400);
        } else if (layout == c400 && GetParam().detalheEstendido) {
            for (const std::string& l : Linhas(out.str()))
                EXPECT_TRUE(l.size() == 400 || (l.size() == GetParam().detalheEstendido && l[0] == '1')) << l.size();
        } else {
            ExpectRegistrosCnab(out.str(), layout == c400 ? 400 : 240);
        }
        return Linhas(out.str());
    }
    // A CNAB 240 return of one paid title at the FEBRABAN positions (segments T and U).
    std::vector<std::string> Retorno240Lido() const {
        const Retorno240& r = GetParam().r240;
        const std::string banco = *r.banco ? std::string(r.banco)
                                            : Zeros(static_cast<std::size_t>(IdentidadeDoBanco(GetParam().tipo).numero), 3);
        const std::string cabeca = banco + "0001" + "3";
        const long d = r.desvioT;
        return {
            Linha(240).at(1, banco + "0000" + "0").at(18, "211222333000181").at(33, "1234567").at(53, "012345")
                .at(59, "0000000123456").at(73, "PADARIA ESTRELA LTDA").at(143, "2").at(144, "2012202609301500004"),
            Linha(240).at(1, banco + "0001" + "1" + "T01").at(r.inscricao, std::string(r.tipoInscricao) + "11222333000181"),
            Linha(240).at(1, cabeca + "00001T 06").at(18, "012345").at(24, "0000000123456").at(38, "00000000000000000101")
                .at(58 + d, "1").at(59 + d, "NF-1").at(74 + d, "15012027").at(82 + d, "000000000015000").at(106, "NF-1")
                .at(199 + d, "000000000000250"),
            Linha(240).at(1, cabeca + "00002U 06").at(78, "000000000015000").at(93, "000000000014750")
                .at(138, "16012027").at(146, "17012027"),
            Linha(240).at(1, banco + "0001" + "5").at(18, "000004"),
            Linha(240).at(1, banco + "9999" + "9").at(18, "000001000006"),
        };
    }
    // A CNAB 400 return of one paid title at the published positions.
    std::vector<std::string> Retorno400Lido() const {
        const Retorno400& r = GetParam().r400;
        const std::string banco = *r.banco ? std::string(r.banco)
                                            : Zeros(static_cast<std::size_t>(IdentidadeDoBanco(GetParam().tipo).numero), 3);
        // A date of the day and month given, in 2026 or 2027, as the return writes it.
        const auto data = [&](const char* ddmm, const char* ano) { return std::string(ddmm) + (r.larguraData == 8 ? "20" : "") + ano; };
        std::vector<std::string> linhas = {
            Linha(400).at(1, "02RETORNO01COBRANCA").at(27, r.empresa).at(47, "PADARIA ESTRELA LTDA")
                .at(77, banco).at(95, data("1812", "26")).at(150, "1234567").at(395, "000001"),
            Linha(400).at(1, std::string(1, r.tipo) + "02").at(4, "11222333000181")
                .at(r.nosso, Zeros(101, static_cast<std::size_t>(r.larguraNosso))).at(107, "09").at(109, "06" + data("1601", "27"))
                .at(r.documento, "NF-1").at(r.vencimento, data("1501", "27")).at(r.valor, "0000000015000")
                .at(r.credito, data("1701", "27")).at(r.recebido, "0000000015000").at(395, "000002"),
            Linha(400).at(1, "9").at(395, "000003"),
        };
        if (r.marcaCredito) linhas[1].replace(static_cast<std::size_t>(r.marcaCredito - 1), 6, "000001");
        return linhas;
    }
    // The return of two titles of a layout (SegundoTitulo), its payee taken from the file.
    std::vector<std::string> DoisTitulos(bool c240);
    void Ler(const std::vector<std::string>& linhas) {
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_P(BancoCompleto, Remessa400RecordsAndSequence) {
    if (!GetParam().c400) {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        EXPECT_THROW(b.GerarRemessaStream(7, out), platform::sys::Exception) << "a layout without CNAB 400 refuses it";
        return;
    }
    const std::vector<std::string> l = Remessa(c400);
    ASSERT_GE(l.size(), 4u);
    const TOrviIdentidadeBanco& id = IdentidadeDoBanco(GetParam().tipo);
    const Quadro400& q = GetParam().quadro400;
    EXPECT_EQ(Campo(l.front(), 1, std::strlen(q.marca)), q.marca);
    // Athena's header carries "000" in place of the bank's number; a header of its own names none in 77.
    if (q.cabecalho == 400 && *GetParam().banco400) {
        EXPECT_EQ(Campo(l.front(), 77, 3), GetParam().banco400);
    } else if (q.cabecalho == 400 && GetParam().tipo != cobBancoAthenaBradesco) {
        EXPECT_EQ(Campo(l.front(), 77, 3), Zeros(static_cast<std::size_t>(id.numero), 3));
    }
    EXPECT_EQ(l.back()[0], '9');
    EXPECT_GE(l.size() - 2, static_cast<std::size_t>(b.ListadeBoletos().Count()));
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (q.numerados || i + 1 == l.size()) {
            EXPECT_EQ(Campo(l[i], 395, 6), Zeros(i + 1, 6)) << "line " << i + 1;
        } else if (i > 0) {
            EXPECT_EQ(Campo(l[i], 395, 6), "      ") << "line " << i + 1;
        }
        if (i == 0 || i + 1 == l.size()) continue;
        if (q.detalhe) {
            EXPECT_EQ(Campo(l[i], 1, std::strlen(q.detalhe)), q.detalhe) << "line " << i + 1;
        } else {
            EXPECT_EQ(std::string("09").find(l[i][0]), std::string::npos) << "header or trailer inside, line " << i + 1;
        }
    }
}

TEST_P(BancoCompleto, Remessa240BatchAndCounts) {
    if (!GetParam().c240) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        EXPECT_THROW(b.GerarRemessaStream(7, out), platform::sys::Exception) << "a layout without CNAB 240 refuses it";
        return;
    }
    const std::vector<std::string> l = Remessa(c240);
    ASSERT_GE(l.size(), 6u);
    const Quadro240& q = GetParam().quadro240;
    const std::string banco = Zeros(static_cast<std::size_t>(IdentidadeDoBanco(GetParam().tipo).numero), 3);
    const std::string bancoCabecalho = *q.bancoCabecalho ? q.bancoCabecalho : banco;
    const std::string bancoRegistros = *q.bancoRegistros ? q.bancoRegistros : banco;
    const std::size_t a = q.arquivo ? 1 : 0;  // the file header before the batch, the file trailer after it
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(Campo(l[i], 1, 3), i <= a ? bancoCabecalho : bancoRegistros) << l[i];
    if (a) ExpectRegistro(l[0], 240, 8, '0');
    ExpectRegistro(l[a], 240, 8, '1');
    ExpectRegistro(l[l.size() - 1 - a], 240, 8, '5');
    if (a) ExpectRegistro(l.back(), 240, 8, '9');
    const std::size_t detalhes = l.size() - 2 - 2 * a;
    for (std::size_t i = 0; i < detalhes; ++i) {
        const std::string& d = l[i + 1 + a];
        EXPECT_EQ(d[7], '3') << d;
        EXPECT_NE(std::string("PQRSY").find(d[13]), std::string::npos) << d;
        EXPECT_EQ(Campo(d, 9, 5), Zeros(i + 1, 5)) << "record counter of the batch";
    }
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.size() > 13 && s[7] == '3' && s[13] == 'P'; }),
              b.ListadeBoletos().Count());
    EXPECT_EQ(Campo(l[l.size() - 1 - a], 18, 6), Zeros(detalhes + 2, 6)) << "records of the batch";
    if (!a) return;
    EXPECT_EQ(Campo(l.back(), 18, 6), "000001") << "batches of the file";
    EXPECT_EQ(Campo(l.back(), 24, 6), Zeros(l.size(), 6)) << "records of the file";
}

TEST_P(BancoCompleto, BarCodesForTheOutsideCheck) {
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
        const std::string barras =
            CodigoDeBarras(b, b.ListadeBoletos()[i], std::string("suite ") + GetParam().rotulo + " " + std::to_string(i));
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(0, 3), Zeros(static_cast<std::size_t>(IdentidadeDoBanco(GetParam().tipo).numero), 3));
    }
}

// A CNAB 240 return of one paid title at the FEBRABAN positions (segments T
// and U), read back through the layout.
TEST_P(BancoCompleto, Retorno240ReadBack) {
    const std::vector<std::string> linhas = Retorno240Lido();
    if (!GetParam().retorno240Febraban) GTEST_SKIP() << "its CNAB 240 return is read in the bank's own test";
    b.ListadeBoletos().Clear();
    b.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    if (!GetParam().c240 && !GetParam().le240) {
        EXPECT_THROW(b.LerRetorno(&in), platform::sys::Exception) << "a layout without CNAB 240 refuses its return";
        return;
    }
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
}

// A CNAB 400 return of one paid title at the published positions, read back
// through the layout.
TEST_P(BancoCompleto, Retorno400ReadBack) {
    const Retorno400& r = GetParam().r400;
    const std::vector<std::string> linhas = Retorno400Lido();
    b.ListadeBoletos().Clear();
    b.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    if (!GetParam().c400) {
        EXPECT_THROW(b.LerRetorno(&in), platform::sys::Exception) << "a layout without CNAB 400 refuses its return";
        return;
    }
    if (!GetParam().retorno400Comum) GTEST_SKIP() << "its CNAB 400 return is read in the bank's own test";
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(detail::ToInt(t.NossoNumero(), -1), 101);
    EXPECT_EQ(t.NumeroDocumento, "NF-1" + std::string(static_cast<std::size_t>(r.larguraDocumento) - 4, ' '));  // as the file has it
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2027, 1, 16));
    EXPECT_EQ(t.*r.dataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
    EXPECT_EQ(b.Banco().Numero(), IdentidadeDoBanco(GetParam().tipo).numero);
}

// A fine, interest or discount with no date of its own gets a sound one in
// every writer (fine and interest from the day after the due date, a
// discount up to the due date): the file is the one written with that date
// set, never one with a zero or 1899 date beside the value it qualifies.
TEST_P(BancoCompleto, AFineInterestOrDiscountWithoutItsDateGetsASoundOne) {
    struct Termo {
        const char* nome;
        const char* campo;       // the date's property, which a refusal names
        int diasAposVencimento;  // the sound default date
        void (*dar)(TOrviTitulo&, TDateTime data);
    };
    const Termo termos[] = {
        {"fine", "DataMulta", 1,
         [](TOrviTitulo& t, TDateTime data) {
             t.PercentualMulta = 2;
             t.CodigoMulta = cmPercentual;
             t.DataMulta = data;
         }},
        {"interest", "DataMoraJuros", 1,
         [](TOrviTitulo& t, TDateTime data) {
             t.ValorMoraJuros = 1.5;
             if (t.CodigoMoraJuros == cjIsento) t.CodigoMoraJuros = cjValorDia;
             t.DataMoraJuros = data;
         }},
        {"discount", "DataDesconto", 0,
         [](TOrviTitulo& t, TDateTime data) {
             t.ValorDesconto = Money("5,00");
             t.TipoDesconto = tdValorFixoAteDataInformada;
             t.DataDesconto = data;
         }},
    };
    for (const Termo& termo : termos)
        for (const TOrviLayoutRemessa layout : {c400, c240}) {
            if (layout == c400 ? !GetParam().c400 : !GetParam().c240) continue;
            SCOPED_TRACE(std::string(termo.nome) + (layout == c400 ? ", CNAB 400" : ", CNAB 240"));
            b.LayoutRemessa = layout;
            const auto gerar = [&](bool comData) {
                for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
                    TOrviTitulo& t = b.ListadeBoletos()[i];
                    termo.dar(t, comData ? platform::sys::IncDay(t.Vencimento(), termo.diasAposVencimento) : 0);
                }
                std::ostringstream out;
                b.GerarRemessaStream(7, out);
                return out.str();
            };
            std::string semData;
            try {
                semData = gerar(false);
            } catch (const platform::sys::Exception& e) {
                // A writer may refuse the title instead, naming the date it needs.
                EXPECT_NE(std::string(e.what()).find(termo.campo), std::string::npos) << e.what();
                continue;
            }
            const std::string comData = gerar(true);
            const std::vector<std::string> a = Linhas(semData), c = Linhas(comData);
            ASSERT_EQ(a.size(), c.size());
            // The file without the date is the file with the sound date (day
            // counts included), but for Banco do Brasil's own mark of a
            // discount without a date in CNAB 400 ("777777").
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] == c[i]) continue;
                const std::size_t de = static_cast<std::size_t>(
                    std::mismatch(a[i].begin(), a[i].end(), c[i].begin(), c[i].end()).first - a[i].begin());
                const bool marca = termo.diasAposVencimento == 0 && layout == c400 && a[i].size() == c[i].size() &&
                                   a[i].compare(de, 6, "777777") == 0 &&
                                   a[i].compare(de + 6, std::string::npos, c[i], de + 6, std::string::npos) == 0;
                EXPECT_TRUE(marca) << "line " << i + 1 << ", column " << de + 1 << " differs from the file with the "
                                   << termo.nome << "'s date set";
            }
            // Wherever the file with the date set writes the sound date, the
            // one without writes the same, not zeros (day counts may differ).
            for (std::size_t i = 0; i < a.size(); ++i)
                for (int k = 0; k < b.ListadeBoletos().Count(); ++k) {
                    const TDateTime d =
                        platform::sys::IncDay(b.ListadeBoletos()[k].Vencimento(), termo.diasAposVencimento);
                    for (const char* fmt : {"ddmmyyyy", "ddmmyy"}) {
                        const std::string texto = platform::sys::FormatDateTime(fmt, d);
                        for (std::size_t p = c[i].find(texto); p != std::string::npos; p = c[i].find(texto, p + 1))
                            EXPECT_NE(a[i].substr(p, texto.size()), std::string(texto.size(), '0'))
                                << "line " << i + 1 << ", column " << p + 1 << ": a zero date beside the " << termo.nome;
                    }
                }
            for (const char* data1899 : {"30121899", "18991230", "301299"})
                EXPECT_EQ(semData.find(data1899), std::string::npos) << "a 1899 date beside the " << termo.nome;
        }
}

// What a return detail gives a title, field by field, to compare reads.
std::string Lido(const TOrviTitulo& t) {
    std::ostringstream o;
    o << t.OcorrenciaOriginal.CodigoBanco() << '|' << t.ValorDocumento().ToString() << '|' << t.ValorRecebido.ToString()
      << '|' << t.ValorPago.ToString() << '|' << t.ValorCreditado.ToString() << '|' << t.ValorDespesaCobranca.ToString()
      << '|' << t.ValorOutrasDespesas.ToString() << '|' << t.ValorOutrosCreditos.ToString() << '|'
      << t.ValorDesconto.ToString() << '|' << t.ValorAbatimento.ToString() << '|' << t.ValorIOF.ToString() << '|'
      << t.ValorMoraJuros << '|' << t.Vencimento() << '|' << t.DataOcorrencia << '|' << t.DataCredito << '|'
      << t.DataBaixa;
    return o.str();
}

// A second title after the first: its own nosso número, document and record numbers.
void SegundoTitulo(std::vector<std::string>& l, bool c240, const Completo& k) {
    if (c240) {
        std::string t = l[2], u = l[3];
        t.replace(8, 5, "00003");
        u.replace(8, 5, "00004");
        t.replace(37, 20, Zeros(102, 20));
        t.replace(static_cast<std::size_t>(58 + k.r240.desvioT), 4, "NF-2");
        t.replace(105, 4, "NF-2");
        l.insert(l.begin() + 4, {t, u});
        l[6].replace(17, 6, "000006");
        l[7].replace(17, 12, "000001000008");
    } else {
        std::string d = l[1];
        d.replace(static_cast<std::size_t>(k.r400.nosso - 1), static_cast<std::size_t>(k.r400.larguraNosso),
                  Zeros(102, static_cast<std::size_t>(k.r400.larguraNosso)));
        d.replace(static_cast<std::size_t>(k.r400.documento - 1), 4, "NF-2");
        d.replace(394, 6, "000003");
        l.insert(l.begin() + 2, d);
        l[3].replace(394, 6, "000004");
    }
}

std::vector<std::string> BancoCompleto::DoisTitulos(bool c240) {
    std::vector<std::string> l = c240 ? Retorno240Lido() : Retorno400Lido();
    SegundoTitulo(l, c240, GetParam());
    b.LeCedenteRetorno = true;
    return l;
}

// Every numeric and date field of a paid title's detail damaged in turn
// (a letter, a blank, a blank code) and the record cut short or made long:
// the line is named and settles nothing, or (a field this layout does not
// read) the title reads as if undamaged; the good title always reads the same.
TEST_P(BancoCompleto, DamagedReturnFieldsAreNamedAndReadNothing) {
    const Completo& k = GetParam();
    struct Campo {
        const char* nome;
        int linha;  // the damaged line of the two-title file (from 1)
        long coluna, largura;
    };
    for (const bool c240 : {false, true}) {
        if (c240 ? !k.retorno240Febraban || (!k.c240 && !k.le240) : !k.c400 || !k.retorno400Comum) continue;
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        std::vector<std::string> bom = c240 ? Retorno240Lido() : Retorno400Lido();
        SegundoTitulo(bom, c240, k);
        b.LeCedenteRetorno = true;
        const auto ler = [&](const std::vector<std::string>& linhas) {
            std::istringstream in(Arquivo(linhas));
            b.LerRetorno(&in);
        };
        ASSERT_NO_THROW(ler(bom));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const std::size_t notasBoas = b.LinhasNaoLidas().size();  // notes of the payee's fields, not of a title
        const std::string primeiro = Lido(b.ListadeBoletos()[0]), segundo = Lido(b.ListadeBoletos()[1]);
        const long d = k.r240.desvioT, w = k.r400.larguraData;
        std::vector<Campo> campos;
        if (c240) {
            campos = {{"movimento", 5, 16, 2},      {"vencimento", 5, 74 + d, 8},  {"valor", 5, 82 + d, 15},
                      {"tarifa", 5, 199 + d, 15},   {"juros", 6, 18, 15},          {"desconto", 6, 33, 15},
                      {"abatimento", 6, 48, 15},    {"IOF", 6, 63, 15},            {"valor pago", 6, 78, 15},
                      {"valor líquido", 6, 93, 15}, {"outras despesas", 6, 108, 15}, {"outros créditos", 6, 123, 15},
                      {"data da ocorrência", 6, 138, 8}, {"data do crédito", 6, 146, 8}};
        } else {
            campos = {{"ocorrência", 3, 109, 2},        {"data da ocorrência", 3, 111, w},
                      {"vencimento", 3, k.r400.vencimento, w}, {"valor", 3, k.r400.valor, 13},
                      {"valor pago", 3, k.r400.recebido, 13},  {"data do crédito", 3, k.r400.credito, w}};
            for (const long c : {176L, 189L, 215L, 228L, 241L, 267L, 280L}) campos.push_back({"valor", 3, c, 13});
        }
        struct Estrago {
            std::string nome;
            int linha;
            std::function<void(std::string&)> fazer;
        };
        std::vector<Estrago> estragos;
        for (const Campo& c : campos) {
            const std::size_t meio = static_cast<std::size_t>(c.coluna - 1 + c.largura / 2);
            for (const char ch : {'X', ' '})
                estragos.push_back({std::string(c.nome) + " @" + std::to_string(c.coluna) + " '" + ch + "'", c.linha,
                                    [=](std::string& l) { l[meio] = ch; }});
            if (c.largura == 2)
                estragos.push_back({std::string(c.nome) + " em branco", c.linha, [=](std::string& l) {
                                        l.replace(static_cast<std::size_t>(c.coluna - 1), 2, "  ");
                                    }});
        }
        for (const int linha : c240 ? std::vector<int>{5, 6} : std::vector<int>{3}) {
            estragos.push_back({"curta " + std::to_string(linha), linha, [](std::string& l) { l.erase(199, 1); }});
            estragos.push_back({"longa " + std::to_string(linha), linha, [](std::string& l) { l.insert(199, "0"); }});
        }
        for (const Estrago& e : estragos) {
            SCOPED_TRACE(e.nome);
            std::vector<std::string> linhas = bom;
            const std::string antes = linhas[static_cast<std::size_t>(e.linha - 1)];
            e.fazer(linhas[static_cast<std::size_t>(e.linha - 1)]);
            if (linhas[static_cast<std::size_t>(e.linha - 1)] == antes) continue;  // a blank where one was
            ASSERT_NO_THROW(ler(linhas));
            if (b.ListadeBoletos().Count() == 2) {
                // A field this layout does not read: nothing of it reaches the title.
                EXPECT_EQ(Lido(b.ListadeBoletos()[1]), segundo);
                EXPECT_EQ(b.LinhasNaoLidas().size(), notasBoas);
                continue;
            }
            ASSERT_EQ(b.ListadeBoletos().Count(), 1);
            EXPECT_EQ(Lido(b.ListadeBoletos()[0]), primeiro);
            std::string notas;
            for (const TOrviLinhaNaoLida& n : b.LinhasNaoLidas()) notas += std::to_string(n.linha) + ": " + n.motivo + "\n";
            ASSERT_EQ(b.LinhasNaoLidas().size(), notasBoas + 1) << notas;
            const auto nota = std::find_if(b.LinhasNaoLidas().begin(), b.LinhasNaoLidas().end(),
                                           [&](const TOrviLinhaNaoLida& n) { return n.linha == e.linha; });
            ASSERT_NE(nota, b.LinhasNaoLidas().end()) << notas;
            EXPECT_FALSE(nota->motivo.empty());
        }
    }
}

// Damaged files as a bad transfer or a bank's own system leaves them, over
// every kind and both layouts: a record of a wrong type or segment letter, the
// file cut after each record, a title removed from the middle, a record of
// another bank, a blank nosso número, a liquidation's paid amount or
// occurrence date blank or zero, a paid amount far above the title. Each is refused whole or its title named
// and left out; no title read settles another's values. An optional field left
// blank is read as absent: both titles read, none named.
TEST_P(BancoCompleto, DamagedFilesAreNamedOrRefusedAndSettleNothingWrong) {
    const Completo& k = GetParam();
    int tentados = 0, nomeadosOuRecusados = 0, errados = 0;
    for (const bool c240 : {false, true}) {
        if (c240 ? !k.retorno240Febraban || (!k.c240 && !k.le240) : !k.c400 || !k.retorno400Comum) continue;
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        std::vector<std::string> bom = c240 ? Retorno240Lido() : Retorno400Lido();
        SegundoTitulo(bom, c240, k);
        b.LeCedenteRetorno = true;
        const auto ler = [&](const std::vector<std::string>& linhas) {
            std::istringstream in(Arquivo(linhas));
            b.LerRetorno(&in);
        };
        ASSERT_NO_THROW(ler(bom));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const std::size_t notasBoas = b.LinhasNaoLidas().size();
        // Code 06 is a liquidation in most kinds' tables (not in Caixa's CNAB 400).
        const bool liquidacao = b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo == toRetornoLiquidado;
        std::vector<std::pair<std::string, std::string>> lidos;  // nosso número, what the title reads
        for (int i = 0; i < 2; ++i)
            lidos.emplace_back(b.ListadeBoletos()[i].NossoNumero(), Lido(b.ListadeBoletos()[i]));
        // The good file's lines: T1 U1 T2 U2 in 3-6 (240), the details in 2-3 (400).
        const std::size_t t1 = c240 ? 2 : 1, u1 = 3, u2 = 5;
        const std::string outro = bom[0].substr(0, 3) == "341" ? "237" : "341";  // a bank not the file's
        struct Estrago {
            std::string nome;
            std::function<void(std::vector<std::string>&)> fazer;
        };
        std::vector<Estrago> estragos;
        const auto trocar = [](std::size_t linha, std::size_t coluna, std::string texto) {
            return [=](std::vector<std::string>& l) { l[linha].replace(coluna - 1, texto.size(), texto); };
        };
        if (c240) {
            estragos.push_back({"T letter", trocar(t1, 14, "X")});
            estragos.push_back({"T record type", trocar(t1, 8, "4")});
            estragos.push_back({"T letter U (two U)", trocar(t1, 14, "U")});
            estragos.push_back({"U letter", trocar(u1, 14, "X")});
            estragos.push_back({"U record type", trocar(u1, 8, "4")});
            estragos.push_back({"U letter T (two T)", trocar(u1, 14, "T")});
            estragos.push_back({"second U another bank", trocar(u2, 1, outro)});
            estragos.push_back({"batch, segments and trailers of another bank", [outro](std::vector<std::string>& l) {
                                    for (std::size_t i = 1; i < l.size(); ++i) l[i].replace(0, 3, outro);
                                }});
            estragos.push_back({"batch trailer of another bank", trocar(6, 1, outro)});
            estragos.push_back({"first title removed", [](std::vector<std::string>& l) {
                                    l.erase(l.begin() + 2, l.begin() + 4);
                                }});
            estragos.push_back({"first U removed", [](std::vector<std::string>& l) { l.erase(l.begin() + 3); }});
            estragos.push_back({"absurd paid amount", trocar(u1, 78, "003500000000000")});
            estragos.push_back({"nosso número blank", trocar(t1, 38, std::string(20, ' '))});
            if (liquidacao) {
                estragos.push_back({"paid amount blank", trocar(u1, 78, std::string(15, ' '))});
                estragos.push_back({"paid amount zero", trocar(u1, 78, std::string(15, '0'))});
                estragos.push_back({"occurrence date blank", trocar(u1, 138, std::string(8, ' '))});
                estragos.push_back({"occurrence date zero", trocar(u1, 138, std::string(8, '0'))});
            }
        } else {
            estragos.push_back({"detail type letter", trocar(t1, 1, "X")});
            estragos.push_back({"detail type blank", trocar(t1, 1, " ")});
            estragos.push_back({"detail as a second header", trocar(t1, 1, "0")});
            estragos.push_back({"first title removed", [](std::vector<std::string>& l) { l.erase(l.begin() + 1); }});
            estragos.push_back({"absurd paid amount", trocar(t1, static_cast<std::size_t>(k.r400.recebido), "3500000000000")});
            estragos.push_back({"nosso número blank", trocar(t1, static_cast<std::size_t>(k.r400.nosso),
                                                             std::string(static_cast<std::size_t>(k.r400.larguraNosso), ' '))});
            if (liquidacao) {
                const auto recebido = static_cast<std::size_t>(k.r400.recebido);
                estragos.push_back({"paid amount blank", trocar(t1, recebido, std::string(13, ' '))});
                estragos.push_back({"paid amount zero", trocar(t1, recebido, std::string(13, '0'))});
                const auto largura = static_cast<std::size_t>(k.r400.larguraData);
                estragos.push_back({"occurrence date blank", trocar(t1, 111, std::string(largura, ' '))});
                estragos.push_back({"occurrence date zero", trocar(t1, 111, std::string(largura, '0'))});
            }
        }
        // A layout whose files are one batch ends them at the batch trailer: that cut is a whole file.
        const std::size_t cortes = c240 && !k.quadro240.arquivo ? bom.size() - 1 : bom.size();
        for (std::size_t n = 2; n < cortes; ++n)
            estragos.push_back({"cut after line " + std::to_string(n), [n](std::vector<std::string>& l) { l.resize(n); }});
        for (const Estrago& e : estragos) {
            SCOPED_TRACE(e.nome);
            std::vector<std::string> linhas = bom;
            e.fazer(linhas);
            ++tentados;
            const int antes = b.ListadeBoletos().Count();
            try {
                ler(linhas);
            } catch (const std::exception&) {
                ++nomeadosOuRecusados;
                EXPECT_EQ(b.ListadeBoletos().Count(), antes) << "a refused file leaves the previous titles";
                continue;
            }
            std::string notas;
            for (const TOrviLinhaNaoLida& n : b.LinhasNaoLidas()) notas += std::to_string(n.linha) + ": " + n.motivo + "\n";
            const bool nomeado = b.LinhasNaoLidas().size() > notasBoas;
            EXPECT_TRUE(nomeado) << "read without a word; titles " << b.ListadeBoletos().Count() << "\n" << notas;
            if (nomeado) ++nomeadosOuRecusados;
            EXPECT_LT(b.ListadeBoletos().Count(), 2) << "the damaged title left out";
            for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
                const TOrviTitulo& t = b.ListadeBoletos()[i];
                const auto bomLido = std::find_if(lidos.begin(), lidos.end(), [&](const auto& p) { return p.first == t.NossoNumero(); });
                const bool certo = bomLido != lidos.end() && bomLido->second == Lido(t);
                EXPECT_TRUE(certo) << "title " << t.NossoNumero() << " reads " << Lido(t);
                if (!certo) ++errados;
            }
        }
        // Optional fields a bank leaves blank: absent, not a refusal.
        struct Opcional {
            const char* nome;
            std::size_t linha, coluna, largura;
        };
        std::vector<Opcional> opcionais;
        if (c240) {
            opcionais = {{"tarifa", t1, 199 + static_cast<std::size_t>(k.r240.desvioT), 15}, {"juros", u1, 18, 15},
                         {"desconto", u1, 33, 15}, {"abatimento", u1, 48, 15}, {"IOF", u1, 63, 15},
                         {"valor líquido", u1, 93, 15}, {"outras despesas", u1, 108, 15}, {"outros créditos", u1, 123, 15},
                         {"data do crédito", u1, 146, 8}};
        } else {
            opcionais = {{"data do crédito", t1, static_cast<std::size_t>(k.r400.credito), static_cast<std::size_t>(k.r400.larguraData)}};
            // The common columns of the optional amounts, where this kind's paid amount is not.
            const auto recebido = static_cast<std::size_t>(k.r400.recebido);
            for (const std::size_t c : {176u, 189u, 215u, 228u, 241u, 267u, 280u})
                if (c + 13 <= recebido || c >= recebido + 13) opcionais.push_back({"valor", t1, c, 13});
        }
        // An amount padded on the left with blanks reads as the number it is.
        for (const Opcional& o : opcionais) {
            if (o.largura < 13) continue;
            SCOPED_TRACE(std::string("padded ") + o.nome + " @" + std::to_string(o.coluna));
            std::vector<std::string> linhas = bom;
            std::string& l = linhas[o.linha];
            const std::size_t p = l.find_first_not_of('0', o.coluna - 1);
            const std::size_t ate = std::min(p == std::string::npos ? l.size() : p, o.coluna - 1 + o.largura - 1);
            for (std::size_t c = o.coluna - 1; c < ate; ++c) l[c] = ' ';
            ++tentados;
            ASSERT_NO_THROW(ler(linhas));
            EXPECT_EQ(b.ListadeBoletos().Count(), 2);
            EXPECT_EQ(b.LinhasNaoLidas().size(), notasBoas);
            const bool igual = b.ListadeBoletos().Count() == 2 && Lido(b.ListadeBoletos()[0]) == lidos[0].second &&
                               Lido(b.ListadeBoletos()[1]) == lidos[1].second;
            EXPECT_TRUE(igual) << "the padded amount reads as it was";
            if (igual && b.LinhasNaoLidas().size() == notasBoas) ++nomeadosOuRecusados;
            if (!igual) ++errados;
        }
        for (const Opcional& o : opcionais) {
            SCOPED_TRACE(std::string("blank ") + o.nome + " @" + std::to_string(o.coluna));
            std::vector<std::string> linhas = bom;
            linhas[o.linha].replace(o.coluna - 1, o.largura, std::string(o.largura, ' '));
            ++tentados;
            ASSERT_NO_THROW(ler(linhas));
            EXPECT_EQ(b.ListadeBoletos().Count(), 2);
            EXPECT_EQ(b.LinhasNaoLidas().size(), notasBoas);
            if (b.ListadeBoletos().Count() == 2 && b.LinhasNaoLidas().size() == notasBoas) ++nomeadosOuRecusados;
            if (b.ListadeBoletos().Count() == 2 && Lido(b.ListadeBoletos()[1]) != lidos[1].second) ++errados;
        }
    }
    RecordProperty("damaged_tried", tentados);
    RecordProperty("named_or_refused", nomeadosOuRecusados);
    RecordProperty("settled_wrong", errados);
    std::printf("damaged files %s: tried %d, named or refused (optional blanks read) %d, settled wrong %d\n", k.rotulo,
                tentados, nomeadosOuRecusados, errados);
    EXPECT_EQ(errados, 0);
}

// What a whole read gives: every title's nosso número and values, and the lines named.
std::string Leitura(TOrviBoleto& b) {
    std::string r;
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i)
        r += b.ListadeBoletos()[i].NossoNumero() + ": " + Lido(b.ListadeBoletos()[i]) + "\n";
    for (const std::string& n : NaoLidas(b)) r += n + "\n";
    return r;
}

std::string Trocar(std::string texto, const std::string& de, const std::string& para) {
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size())) texto.replace(p, de.size(), para);
    return texto;
}

// Changes a mail or transfer program makes that keep a file's meaning: the
// file reads as the one it came from, in every kind and both layouts.
TEST_P(BancoCompleto, AReturnChangedInTransferReadsAsTheOriginal) {
    const Completo& k = GetParam();
    int lidos = 0;
    for (const bool c240 : {false, true}) {
        if (c240 ? !k.retorno240Febraban || (!k.c240 && !k.le240) : !k.c400 || !k.retorno400Comum) continue;
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        std::vector<std::string> bom = c240 ? Retorno240Lido() : Retorno400Lido();
        SegundoTitulo(bom, c240, k);
        b.LeCedenteRetorno = true;
        const std::string original = Arquivo(bom);
        const auto ler = [&](const std::string& texto) {
            std::istringstream in(texto);
            b.LerRetorno(&in);
            return Leitura(b);
        };
        const std::string esperado = ler(original);
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const auto cortarBrancos = [](const std::string& texto) {
            std::string r;
            for (std::string l : Linhas(texto)) {
                while (!l.empty() && l.back() == ' ') l.pop_back();
                r += l + "\r\n";
            }
            return r;
        };
        const std::string cortado = cortarBrancos(original);
        if (c240) {
            EXPECT_NE(cortado, original) << "the 240 records end in blanks";
        }
        const std::pair<const char*, std::string> casos[] = {
            {"CR only", Trocar(original, "\r\n", "\r")},
            {"LF only", Trocar(original, "\r\n", "\n")},
            {"trailing blanks cut", cortado},
            {"blank first line", "\r\n" + original},
            {"^Z after the trailer", original + "\x1A"},
            {"^Z on the trailer's line", original.substr(0, original.size() - 2) + "\x1A"},
            {"all at once", "\r" + Trocar(cortado, "\r\n", "\r") + "\x1A"},
        };
        for (const auto& [nome, texto] : casos) {
            SCOPED_TRACE(nome);
            EXPECT_EQ(ler(texto), esperado);
            ++lidos;
        }
        // A record that lost a character inside is still named, not filled.
        std::vector<std::string> curta = bom;
        curta[c240 ? 4 : 2].erase(199, 1);
        ler(Arquivo(curta));
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_FALSE(b.LinhasNaoLidas().empty());
    }
    if (lidos == 0) GTEST_SKIP() << "its returns are read in the bank's own test";
}

// A CNAB 400 detail whose record type (column 1) is none its bank's return
// has (a damaged liquidation) is named with its line and settles nothing;
// the other title reads as before. Every kind, every such type.
TEST_P(BancoCompleto, ADetailOfARecordTypeItsBankDoesNotHaveIsNamedAndSettlesNothing) {
    const Completo& k = GetParam();
    if (!k.c400 || !k.retorno400Comum) GTEST_SKIP() << "its CNAB 400 return is read in the bank's own test";
    const std::string tipos = IdentidadeDoBanco(k.tipo).tiposRetorno400;
    ASSERT_NE(tipos.find(k.r400.tipo), std::string::npos) << "the detail's own type is the bank's";
    std::vector<std::string> bom = Retorno400Lido();
    SegundoTitulo(bom, false, k);
    b.LeCedenteRetorno = true;
    const auto ler = [&](const std::vector<std::string>& linhas) {
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    };
    ler(bom);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const std::string segundo = b.ListadeBoletos()[1].NossoNumero() + ": " + Lido(b.ListadeBoletos()[1]);
    int tentados = 0;
    for (char t = '1'; t <= '8'; ++t) {
        if (tipos.find(t) != std::string::npos) continue;
        SCOPED_TRACE(std::string("type ") + t);
        std::vector<std::string> linhas = bom;
        linhas[1][0] = t;
        ASSERT_NO_THROW(ler(linhas));
        ++tentados;
        ASSERT_EQ(b.ListadeBoletos().Count(), 1) << Leitura(b);
        EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero() + ": " + Lido(b.ListadeBoletos()[0]), segundo);
        const std::vector<std::string> notas = NaoLidas(b);
        EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [](const std::string& n) { return n.rfind("2: ", 0) == 0; }))
            << Leitura(b);
    }
    EXPECT_GT(tentados, 0);
}

// A CNAB 240 return of two lots: the second of another issuer (its lot
// header's inscription and account, its T's account) is named and settles
// nothing; of the same issuer both read. Lot trailers counting the lot's
// details only (some banks) read when the file trailer's total agrees; any
// other count, a lot of a remittance or of another service, refuse the file.
TEST_P(BancoCompleto, Retorno240LotsAreCheckedAgainstTheFilesIssuerAndCounts) {
    const Completo& k = GetParam();
    if (!k.retorno240Febraban || (!k.c240 && !k.le240)) GTEST_SKIP() << "no FEBRABAN CNAB 240 return";
    if (!k.quadro240.arquivo) GTEST_SKIP() << "its files are one lot";
    std::vector<std::string> bom = Retorno240Lido();
    SegundoTitulo(bom, true, k);  // H L T1 U1 T2 U2 LT FT
    b.LeCedenteRetorno = true;
    const auto ler = [&](const std::vector<std::string>& linhas) {
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    };
    const auto duasLotes = [&](bool outroCedente) {
        std::vector<std::string> l = {bom[0], bom[1], bom[2], bom[3], bom[6], bom[1], bom[4], bom[5], bom[6], bom[7]};
        l[4].replace(17, 6, "000004");
        l[8].replace(17, 6, "000004");
        for (const std::size_t i : {5u, 6u, 7u, 8u}) l[i].replace(3, 4, "0002");
        l[6].replace(8, 5, "00001");
        l[7].replace(8, 5, "00002");
        l[9].replace(17, 12, "000002000010");
        if (outroCedente) {
            l[5].replace(static_cast<std::size_t>(k.r240.inscricao) + std::strlen(k.r240.tipoInscricao) - 1, 14, "12345678000195");
            l[5].replace(53, 19, "0999900000000987654");
            l[6].replace(23, 13, "0000000987654");
        }
        return l;
    };
    ASSERT_NO_THROW(ler(duasLotes(false))) << "two lots of the file's issuer";
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const std::string primeiro = b.ListadeBoletos()[0].NossoNumero();
    bool recusado = false;
    try {
        ler(duasLotes(true));
    } catch (const std::exception&) {
        recusado = true;  // the layout's own check of each lot's payee
    }
    if (!recusado) {
        ASSERT_EQ(b.ListadeBoletos().Count(), 1) << Leitura(b);
        EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), primeiro);
        const std::vector<std::string> notas = NaoLidas(b);
        // The message names the other lot's header where it is (line 6), and the first lot's (line 2).
        EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [](const std::string& n) {
            return n.rfind("7: Linha 7 do retorno: o lote da linha 6 é de outro cedente", 0) == 0 &&
                   n.find("das do lote da linha 2)") != std::string::npos;
        })) << Leitura(b);
        // With three titles in the first lot the other lot's header is line 10, and so named.
        std::vector<std::string> longo = duasLotes(true);
        for (int n = 2; n <= 3; ++n) {
            std::string t = longo[2], u = longo[3];
            t.replace(8, 5, Zeros(static_cast<std::size_t>(2 * n - 1), 5));
            u.replace(8, 5, Zeros(static_cast<std::size_t>(2 * n), 5));
            t.replace(37, 20, Zeros(static_cast<std::size_t>(200 + n), 20));
            longo.insert(longo.begin() + 2 * n, {t, u});
        }
        longo[8].replace(17, 6, "000008");
        longo.back().replace(17, 12, "000002000014");
        ASSERT_NO_THROW(ler(longo));
        const std::vector<std::string> outras = NaoLidas(b);
        EXPECT_TRUE(std::any_of(outras.begin(), outras.end(), [](const std::string& n) {
            return n.rfind("11: Linha 11 do retorno: o lote da linha 10 é de outro cedente", 0) == 0;
        })) << Leitura(b);
        EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    }

    // Lot counts: every record (6), the details only (4), neither.
    std::vector<std::string> soDetalhes = bom;
    soDetalhes[6].replace(17, 6, "000004");
    ASSERT_NO_THROW(ler(soDetalhes)) << "details-only count with the file's total";
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    std::vector<std::string> semTotal = soDetalhes;
    semTotal[7].replace(23, 6, "      ");
    EXPECT_THROW(ler(semTotal), EOrviBoleto) << "a details-only count with no file total to confirm it";
    std::vector<std::string> totalErrado = soDetalhes;
    totalErrado[7].replace(23, 6, "000006");
    EXPECT_THROW(ler(totalErrado), EOrviBoleto) << "the file's total disagreeing";
    for (const char* n : {"000005", "000003", "000007"}) {
        std::vector<std::string> l = bom;
        l[6].replace(17, 6, n);
        EXPECT_THROW(ler(l), EOrviBoleto) << "a lot count of " << n;
    }
    // Lots of a remittance or of another service.
    for (const char* operacao : {"R01", "T02", "R  "}) {
        std::vector<std::string> l = bom;
        l[1].replace(8, 3, operacao);
        EXPECT_THROW(ler(l), EOrviBoleto) << operacao;
    }
    std::vector<std::string> semServico = bom;
    semServico[1].replace(8, 3, "T  ");
    EXPECT_NO_THROW(ler(semServico)) << "a service left blank";
}

// A return read (or, where the common return is not this kind's, the date
// its reader leaves) and then a remittance written by the same component: the
// remittance's headers carry the day it is written, never the return's date.
TEST_P(BancoCompleto, ARemittanceAfterAReturnCarriesTheDayItIsWritten) {
    const Completo& k = GetParam();
    for (const TOrviLayoutRemessa layout : {c400, c240}) {
        if (layout == c400 ? !k.c400 : !k.c240) continue;
        SCOPED_TRACE(layout == c400 ? "CNAB 400" : "CNAB 240");
        bool lido = false;
        if (layout == c400 ? k.retorno400Comum : k.retorno240Febraban) {
            b.LeCedenteRetorno = false;
            std::istringstream in(Arquivo(layout == c400 ? Retorno400Lido() : Retorno240Lido()));
            try {
                b.LerRetorno(&in);
                lido = true;
            } catch (const std::exception&) {
            }
        }
        if (lido) {
            // The read took the list: a title to send again.
            b.ListadeBoletos().Clear();
            Titulo(b, k.carteira, "NF-1", "101", "150,00", EncodeDate(2027, 1, 15));
            if (k.ajustar) k.ajustar(b.ListadeBoletos()[0]);
        } else {
            b.DataArquivo = EncodeDate(2026, 12, 18);
        }
        const std::vector<std::string> l = Remessa(layout);
        ASSERT_GE(l.size(), 2u);
        const std::size_t cabecalhos = layout == c240 ? 2 : 1;
        std::string datas;
        for (std::size_t i = 0; i < cabecalhos; ++i) datas += l[i] + "\n";
        for (const char* antiga : {"181226", "18122026", "20261218", "201226", "20122026", "20261220"})
            EXPECT_EQ(datas.find(antiga), std::string::npos) << "the return's date " << antiga << " in\n" << datas;
        EXPECT_TRUE(datas.find("191226") != std::string::npos || datas.find("19122026") != std::string::npos ||
                    datas.find("20261219") != std::string::npos)
            << "the day of writing in\n" << datas;
    }
}

// Values that would shift the columns after them are refused by field name
// (an NF-e key of another width, a layout version too long).
// A title as a read gives it: its nosso número as the number it is (titles
// are matched by it) and every value.
std::string Inteiro(const TOrviTitulo& t) {
    const std::string n = t.NossoNumero();
    const std::size_t p = n.find_first_not_of('0');
    return (p == std::string::npos ? "0" : n.substr(p)) + ": " + Lido(t);
}

// The layouts of a kind this suite reads at the common columns (CNAB 400, then 240).
std::vector<bool> LayoutsLidos(const Completo& k) {
    std::vector<bool> r;
    if (k.c400 && k.retorno400Comum) r.push_back(false);
    if (k.retorno240Febraban && (k.c240 || k.le240)) r.push_back(true);
    return r;
}

// A letter or a blank put in turn at every column of an identifying field of
// the second title's line (its nosso número, the payee's inscription, agency
// and account, the payer's document) or of the header's payee fields: the
// line is named and settles nothing, the file is refused, or (a column the
// kind does not read) everything reads as before; never another title's
// number, as "000000001A2" read as 12 or "00000000A02" as 2 would be.
TEST_P(BancoCompleto, AnIdentifyingFieldWithALetterOrABlankIsNamedAndSettlesNothing) {
    const Completo& k = GetParam();
    const std::vector<bool> layouts = LayoutsLidos(k);
    if (layouts.empty()) GTEST_SKIP() << "its returns are read in the bank's own test";
    for (const bool c240 : layouts) {
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        const std::vector<std::string> bom = DoisTitulos(c240);
        const auto ler = [&](const std::vector<std::string>& linhas) { Ler(linhas); };
        ASSERT_NO_THROW(ler(bom));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const std::size_t notasBoas = b.LinhasNaoLidas().size();
        const std::string primeiro = Inteiro(b.ListadeBoletos()[0]), segundo = Inteiro(b.ListadeBoletos()[1]);
        // The payee's numbers (a payee code is a code, kept as the file has it).
        const auto cedente = [&] {
            const TOrviCedente& c = b.Cedente();
            return c.CNPJCPF() + "|" + c.Agencia() + "|" + c.Conta();
        };
        const std::string cedenteBom = cedente();
        struct Campo {
            const char* nome;
            int linha;  // from 1: the second title's (its T in CNAB 240), or the header
            long coluna, largura;
        };
        const std::vector<Campo> campos =
            c240 ? std::vector<Campo>{{"nosso número", 5, 38, 20}, {"agência e conta", 5, 18, 20},
                                      {"documento do pagador", 5, 133, 16}, {"inscrição do cedente", 1, 19, 14},
                                      {"agência e conta do cedente", 1, 53, 20}}
                 : std::vector<Campo>{{"nosso número", 3, k.r400.nosso, k.r400.larguraNosso},
                                      {"inscrição do cedente", 3, 2, 16}, {"agência e conta", 3, 18, 20},
                                      {"inscrição, agência e conta do primeiro detalhe", 2, 2, 36},
                                      {"empresa do header", 1, 27, 20}};
        int nossoNomeado = 0;
        for (const Campo& c : campos)
            for (long col = c.coluna; col < c.coluna + c.largura; ++col)
                for (const char ch : {'A', ' '}) {
                    std::vector<std::string> linhas = bom;
                    char& alvo = linhas[static_cast<std::size_t>(c.linha - 1)][static_cast<std::size_t>(col - 1)];
                    if (alvo == ch) continue;
                    alvo = ch;
                    SCOPED_TRACE(std::string(c.nome) + " @" + std::to_string(col) + " '" + ch + "': " +
                                 linhas[static_cast<std::size_t>(c.linha - 1)].substr(static_cast<std::size_t>(c.coluna - 1),
                                                                                      static_cast<std::size_t>(c.largura)));
                    try {
                        ler(linhas);
                    } catch (const std::exception& e) {
                        // The payee's fields (the header's, or the first detail's where a kind takes them) name the file's issuer.
                        EXPECT_LE(c.linha, 2) << "only the payee's field refuses the file: " << e.what();
                        continue;
                    }
                    const std::vector<std::string> notas = NaoLidas(b);
                    // CNAB 240's field is alphanumeric, a shorter number left-aligned and
                    // blank-filled: a blank after digits ends the number there, and a
                    // digit lost so cannot be told from it (the digits before the blank).
                    const auto cortado = [&] {
                        const std::string antes = bom[4].substr(static_cast<std::size_t>(c.coluna - 1),
                                                                static_cast<std::size_t>(col - c.coluna));
                        const std::size_t p = antes.find_first_not_of('0');
                        return p == std::string::npos ? std::string("0") : antes.substr(p);
                    };
                    const bool fimDoNumero240 = c240 && ch == ' ' && std::string(c.nome) == "nosso número" &&
                                                b.ListadeBoletos().Count() == 2 &&
                                                Inteiro(b.ListadeBoletos()[1]).rfind(cortado() + ": ", 0) == 0;
                    if (b.ListadeBoletos().Count() == 2) {
                        EXPECT_EQ(Inteiro(b.ListadeBoletos()[0]), primeiro);
                        if (!fimDoNumero240) {
                            EXPECT_EQ(Inteiro(b.ListadeBoletos()[1]), segundo) << "read as another title";
                        }
                        // The payee's numbers read as before, or named where kept as sent. A
                        // kind's own reader that trims a number cut at its end reads another
                        // account, which every issuer check (the layout's, the back office's) refuses.
                        if (notas.size() == notasBoas && ch != ' ') {
                            EXPECT_EQ(cedente(), cedenteBom);
                        }
                        continue;
                    }
                    ASSERT_EQ(b.ListadeBoletos().Count(), 1) << Leitura(b);
                    EXPECT_EQ(Inteiro(b.ListadeBoletos()[0]), c.linha == 2 ? segundo : primeiro) << "the other title reads as it was";
                    const std::string prefixo = std::to_string(c.linha) + ": ";
                    EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [&](const std::string& n) { return n.rfind(prefixo, 0) == 0; }))
                        << Leitura(b);
                    if (std::string(c.nome) == "nosso número") ++nossoNomeado;
                }
        EXPECT_GT(nossoNomeado, 0) << "no damaged nosso número named: the fixture's columns are not the kind's";
    }
}

// A record of the title damaged into each other record type its layout has
// (CNAB 400: the PIX lines' "4", "3", "2", the other detail type; CNAB 240:
// the segment letters T, U, W, Y): named with its line, refused, or (a type
// its layout reads alike) read as the title it was; never a title vanishing
// without a word.
TEST_P(BancoCompleto, ARecordDamagedIntoAnotherTypeItsLayoutHasIsNamed) {
    const Completo& k = GetParam();
    const std::vector<bool> layouts = LayoutsLidos(k);
    if (layouts.empty()) GTEST_SKIP() << "its returns are read in the bank's own test";
    int tentados = 0;
    for (const bool c240 : layouts) {
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        const std::vector<std::string> bom = DoisTitulos(c240);
        const auto ler = [&](const std::vector<std::string>& linhas) { Ler(linhas); };
        ASSERT_NO_THROW(ler(bom));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const std::string lidos[] = {Inteiro(b.ListadeBoletos()[0]), Inteiro(b.ListadeBoletos()[1])};
        const std::size_t notasBoas = b.LinhasNaoLidas().size();
        const std::string tipos = c240 ? "TUWY" : IdentidadeDoBanco(k.tipo).tiposRetorno400;
        // The records damaged: each detail (CNAB 400), each segment of the second title (CNAB 240).
        const std::vector<std::size_t> registros = c240 ? std::vector<std::size_t>{4, 5} : std::vector<std::size_t>{1, 2};
        for (const std::size_t r : registros)
            for (const char t : tipos) {
                std::vector<std::string> linhas = bom;
                char& tipo = linhas[r][c240 ? 13 : 0];
                if (tipo == t) continue;
                tipo = t;
                SCOPED_TRACE("line " + std::to_string(r + 1) + " as " + std::string(1, t));
                ++tentados;
                try {
                    ler(linhas);
                } catch (const std::exception&) {
                    continue;  // refused whole
                }
                const int n = b.ListadeBoletos().Count();
                if (n == 2 && b.LinhasNaoLidas().size() == notasBoas) {
                    EXPECT_EQ(Inteiro(b.ListadeBoletos()[0]), lidos[0]);
                    EXPECT_EQ(Inteiro(b.ListadeBoletos()[1]), lidos[1]) << "a type read alike reads the title as it was";
                    continue;
                }
                const std::vector<std::string> notas = NaoLidas(b);
                EXPECT_GT(notas.size(), notasBoas) << "vanished without a word\n" << Leitura(b);
                EXPECT_EQ(n, 1) << Leitura(b);
                const std::size_t outro = c240 ? 0 : (r == 1 ? 1 : 0);
                if (n >= 1) {
                    EXPECT_EQ(Inteiro(b.ListadeBoletos()[0]), lidos[outro]) << "the other title reads as it was";
                }
                EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [&](const std::string& x) {
                    return x.rfind(std::to_string(r + 1) + ": ", 0) == 0 || (c240 && x.rfind(std::to_string(r) + ": ", 0) == 0);
                })) << Leitura(b);
            }
    }
    if (tentados == 0) GTEST_SKIP() << "its CNAB 400 return has the detail alone, and no CNAB 240 is read here";
}

// One sequence rule for both layouts: a detail numbered after a gap, again,
// out of order or with a letter refuses the file naming its line and the
// number expected; a blank number is none (banks that leave it out).
TEST_P(BancoCompleto, OneSequenceRuleForBothLayouts) {
    const Completo& k = GetParam();
    const std::vector<bool> layouts = LayoutsLidos(k);
    if (layouts.empty()) GTEST_SKIP() << "its returns are read in the bank's own test";
    for (const bool c240 : layouts) {
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        const std::vector<std::string> bom = DoisTitulos(c240);
        const auto ler = [&](const std::vector<std::string>& linhas) { Ler(linhas); };
        ASSERT_NO_THROW(ler(bom));
        // The second title's record (line 5 of 240, line 3 of 400) and its number's columns.
        const std::size_t linha = c240 ? 4 : 2, coluna = c240 ? 8 : 394, largura = c240 ? 5 : 6;
        const auto numero = [&](int v) { return Zeros(static_cast<std::size_t>(v), largura); };
        const std::pair<const char*, std::string> casos[] = {
            {"a gap", numero(c240 ? 4 : 4)}, {"again", numero(c240 ? 2 : 2)}, {"a letter", numero(3).replace(largura - 2, 1, "X")}};
        for (const auto& [nome, valor] : casos) {
            SCOPED_TRACE(nome);
            std::vector<std::string> linhas = bom;
            linhas[linha].replace(coluna, largura, valor);
            try {
                ler(linhas);
                ADD_FAILURE() << "read:\n" << Leitura(b);
            } catch (const EOrviBoleto& e) {
                EXPECT_NE(std::string(e.what()).find("o registro da linha " + std::to_string(linha + 1) +
                                                     " tem o número sequencial \"" + valor + "\""),
                          std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("esperado " + numero(3)), std::string::npos) << e.what();
            }
        }
        // The two titles swapped, each keeping its numbers: out of order.
        std::vector<std::string> trocados = bom;
        if (c240) {
            std::swap(trocados[2], trocados[4]);
            std::swap(trocados[3], trocados[5]);
        } else {
            std::swap(trocados[1], trocados[2]);
        }
        EXPECT_THROW(ler(trocados), EOrviBoleto) << "out of order";
        // Numbers left blank are checked by none.
        std::vector<std::string> brancos = bom;
        for (std::size_t i = 1; i + 1 < brancos.size(); ++i)
            if (c240 ? brancos[i][7] == '3' : true) brancos[i].replace(coluna, largura, std::string(largura, ' '));
        ASSERT_NO_THROW(ler(brancos));
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
}

// Dates no return can carry: a liquidation paid more than a year from the
// file's own date (the payment of 2016 in a file of 2026, one of 2029) is
// named with its line and settles nothing; a header dated ten years ahead or
// eleven back refuses the file; a header of next month reads.
TEST_P(BancoCompleto, ALiquidationOrAHeaderDatedWhereNoReturnCanBeIsNamed) {
    const Completo& k = GetParam();
    const std::vector<bool> layouts = LayoutsLidos(k);
    if (layouts.empty()) GTEST_SKIP() << "its returns are read in the bank's own test";
    for (const bool c240 : layouts) {
        SCOPED_TRACE(c240 ? "CNAB 240" : "CNAB 400");
        const std::vector<std::string> bom = DoisTitulos(c240);
        const auto ler = [&](const std::vector<std::string>& linhas) { Ler(linhas); };
        ASSERT_NO_THROW(ler(bom));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        const bool liquidacao = b.ListadeBoletos()[1].OcorrenciaOriginal.Tipo == toRetornoLiquidado;
        const bool dataDoArquivo = b.DataArquivo > 0;
        const std::string primeiro = Inteiro(b.ListadeBoletos()[0]);
        const bool oito = c240 || k.r400.larguraData == 8;
        const auto data = [&](const char* ddmm, const char* ano) { return std::string(ddmm) + (oito ? "20" : "") + ano; };
        // The second title's liquidation date (and its credit date): its U in CNAB 240.
        const std::size_t linha = c240 ? 5 : 2;
        const std::size_t ocorrencia = c240 ? 137 : 110, credito = c240 ? 145 : static_cast<std::size_t>(k.r400.credito - 1);
        if (liquidacao && dataDoArquivo)
            for (const auto& [nome, coluna, valor] : {std::tuple{"paid in 2016", ocorrencia, data("1612", "16")},
                                                      std::tuple{"paid in 2029", ocorrencia, data("1601", "29")},
                                                      std::tuple{"credited in 2016", credito, data("1712", "16")}}) {
                SCOPED_TRACE(nome);
                // BRB's column is its write-off date, no credit date.
                if (!c240 && coluna == credito && k.r400.dataCredito != &TOrviTitulo::DataCredito) continue;
                std::vector<std::string> linhas = bom;
                linhas[linha].replace(coluna, valor.size(), valor);
                ASSERT_NO_THROW(ler(linhas));
                ASSERT_EQ(b.ListadeBoletos().Count(), 1) << Leitura(b);
                EXPECT_EQ(Inteiro(b.ListadeBoletos()[0]), primeiro);
                const std::vector<std::string> notas = NaoLidas(b);
                EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [&](const std::string& n) {
                    return n.rfind(std::to_string(linha + 1) + ": ", 0) == 0 && n.find("numa liquidação") != std::string::npos;
                })) << Leitura(b);
            }
        if (!dataDoArquivo) continue;  // a kind that reads no date from its header
        // The header's date (fixed clock: 19/12/2026).
        const std::size_t cabecalho = c240 ? 143 : 94;
        const auto comData = [&](const std::string& d) {
            std::vector<std::string> linhas = bom;
            linhas[0].replace(cabecalho, d.size(), d);
            return linhas;
        };
        for (const std::string& longe : {data("1812", "36"), data("1812", "15")}) {
            SCOPED_TRACE(longe);
            try {
                ler(comData(longe));
                ADD_FAILURE() << "read:\n" << Leitura(b);
            } catch (const EOrviBoleto& e) {
                EXPECT_NE(std::string(e.what()).find("a data do arquivo "), std::string::npos) << e.what();
            }
        }
        EXPECT_NO_THROW(ler(comData(data("0801", "27")))) << "a header of next month";
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
}

TEST(CamposDoRegistro, AValueOfTheWrongWidthIsRefusedNotWritten) {
    RelogioFixo relogio;
    struct Caso {
        const char* nome;
        TOrviTipoCobranca tipo;
        TOrviLayoutRemessa layout;
        std::function<void(TOrviBoleto&, TOrviTitulo&)> estragar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"NF-e key of 43 digits", cobBradesco, c400,
         [](TOrviBoleto&, TOrviTitulo& t) {
             auto nfe = std::make_unique<TOrviDadosNFe>();
             nfe->ChaveNFe = std::string(43, '1');
             t.ListaDadosNFe().Add(std::move(nfe));
         },
         "Título NF-1, chave da NF-e: o valor não tem 44 posições"},
        {"layout version of 4 digits", cobBradesco, c240,
         [](TOrviBoleto& b, TOrviTitulo&) { b.Banco().SetLayoutVersaoArquivo(1000); },
         "Remessa, versão do layout do arquivo: o valor 1000 não cabe em 3 posições"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(c.tipo);
        Beneficiario(b);
        TOrviTitulo& t = Titulo(b, "09", "NF-1", "101", "150,00", EncodeDate(2027, 1, 15));
        c.estragar(b, t);
        b.LayoutRemessa = c.layout;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(7, out);
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, BancoCompleto, ::testing::ValuesIn(kCompletos),
                         [](const auto& info) { return std::string(info.param.rotulo); });

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

using namespace banks_testing;

// A kind's first payee and carteira of a short list that composes a bar code
// (44 digits), with the component and title it was composed for; no bar code
// when none does.
struct CodigoDoTipo {
    std::unique_ptr<TOrviBoleto> boleto;
    TOrviTitulo* titulo = nullptr;
    std::string barras;
};

CodigoDoTipo PrimeiroCodigoDoTipo(TOrviTipoCobranca tipo) {
    const char* carteiras[] = {"09", "1", "01", "17", "101", "109", "RG", "SR", "A", "CSB", "2", "110", "21", "112"};
    const char* convenios[] = {"1234567", "123456", "4567"};
    for (const char* convenio : convenios) {
        for (const char* carteira : carteiras) {
            CodigoDoTipo c;
            c.boleto = std::make_unique<TOrviBoleto>();
            TOrviBoleto& b = *c.boleto;
            try {
                b.Banco().SetTipoCobranca(tipo);
                Beneficiario(b);
                b.Cedente().Convenio = convenio;
                b.Cedente().Modalidade = "01";
                c.titulo = &Titulo(b, carteira, "NF-1", "42", "150,00", EncodeDate(2027, 1, 15));
                c.barras = b.Banco().MontarCodigoBarras(*c.titulo);
            } catch (const std::exception&) {
                c.barras.clear();
            }
            if (c.barras.size() == 44) return c;
        }
    }
    return {};
}

// The bar-code part over every kind of the table: each kind's first bar code
// is checked against FEBRABAN's general digit written out here and the bank's
// number, and kept for the outside validator. Kinds that compose none are named.
TEST(TodosOsBancos, EveryKindsBarCodeCarriesFebrabansDigits) {
    RelogioFixo relogio;
    int compostos = 0;
    std::string semCodigo;
    for (const TOrviIdentidadeBanco& id : TabelaDeBancos()) {
        if (id.tipo == cobNenhum) continue;
        const CodigoDoTipo c = PrimeiroCodigoDoTipo(id.tipo);
        if (c.barras.empty()) {
            semCodigo += " " + std::to_string(static_cast<int>(id.tipo));
            continue;
        }
        CodigoDeBarras(*c.boleto, *c.titulo,
                       std::string("todos ") + c.boleto->Banco().BancoClass().ClassName() + " " +
                           std::to_string(static_cast<int>(id.tipo)));
        const std::string& barras = c.barras;
        ++compostos;
        EXPECT_EQ(barras.substr(4, 1), boleto::testing::DigitoGeralFebraban(barras)) << barras;
        const std::string numero = std::to_string(id.numero);
        EXPECT_EQ(barras.substr(0, 3), std::string(3 - std::min<std::size_t>(3, numero.size()), '0') + numero)
            << "kind " << static_cast<int>(id.tipo);
    }
    RecordProperty("kinds_with_bar_code", compostos);
    RecordProperty("kinds_without", semCodigo);
    std::printf("bar codes of %d kinds; none composed for kinds%s\n", compostos, semCodigo.c_str());
    EXPECT_GE(compostos, 61) << "kinds without a bar code:" << semCodigo;
}

// The one-account key of every kind: a second payee differing from the first
// in one field has the first's key exactly when another title's bar code (its
// own number, value and due date) does not change with that field either, so
// the key holds what the bank's bar code carries and nothing more. Bradesco's
// carries no payee code; Santander's does.
TEST(TodosOsBancos, TheOneAccountKeyIsWhatEachKindsBarCodeCarries) {
    RelogioFixo relogio;
    struct Campo {
        const char* nome;
        std::function<void(TOrviCedente&)> trocar;
    };
    const Campo campos[] = {
        {"agência", [](TOrviCedente& c) { c.SetAgencia("4321"); }},
        {"dígito da agência", [](TOrviCedente& c) { c.AgenciaDigito = "7"; }},
        {"conta", [](TOrviCedente& c) { c.SetConta("0054321"); }},
        {"dígito da conta", [](TOrviCedente& c) { c.ContaDigito = "2"; }},
        {"convênio", [](TOrviCedente& c) { c.Convenio = c.Convenio.size() == 7 ? "7654321" : c.Convenio.size() == 6 ? "654321" : "7654"; }},
        {"código do cedente", [](TOrviCedente& c) { c.CodigoCedente = "9999"; }},
        {"modalidade", [](TOrviCedente& c) { c.Modalidade = "02"; }},
        {"operação", [](TOrviCedente& c) { c.Operacao = "7654321"; }},
        {"código de transmissão", [](TOrviCedente& c) { c.CodigoTransmissao = "999999999999999"; }},
        {"CNPJ", [](TOrviCedente& c) { c.SetCNPJCPF("12.345.678/0001-95"); }},
    };
    int chaves = 0, iguais = 0;
    for (const TOrviIdentidadeBanco& id : TabelaDeBancos()) {
        if (id.tipo == cobNenhum) continue;
        CodigoDoTipo c = PrimeiroCodigoDoTipo(id.tipo);
        if (c.barras.empty()) continue;
        SCOPED_TRACE(std::string(c.boleto->Banco().BancoClass().ClassName()) + " " + std::to_string(static_cast<int>(id.tipo)));
        const std::string carteira = c.titulo->Carteira();
        const std::string chave = ChaveDaConta(id.tipo, c.boleto->Cedente(), carteira);
        ASSERT_EQ(chave.size(), 25u) << "the free field";
        ++chaves;
        for (const Campo& campo : campos) {
            SCOPED_TRACE(campo.nome);
            CodigoDoTipo outro = PrimeiroCodigoDoTipo(id.tipo);
            TOrviCedente& ced = outro.boleto->Cedente();
            ced.Convenio = c.boleto->Cedente().Convenio;
            campo.trocar(ced);
            std::string barras;
            try {
                barras = outro.boleto->Banco().MontarCodigoBarras(*outro.titulo);
            } catch (const std::exception&) {
                continue;  // a value this kind refuses for that field
            }
            const std::string outra = ChaveDaConta(id.tipo, ced, carteira);
            if (outra.empty()) continue;
            EXPECT_EQ(outra == chave, barras == c.barras) << "key " << outra << " vs " << chave;
            if (outra == chave) ++iguais;
        }
    }
    EXPECT_GE(chaves, 61);
    EXPECT_GT(iguais, 0) << "fields some kinds' bar codes do not carry";
    TOrviBoleto dono;
    TOrviCedente bradesco(dono), santander(dono);
    for (TOrviCedente* p : {&bradesco, &santander}) {
        p->SetAgencia("1234");
        p->SetConta("0012345");
        p->ContaDigito = "6";
        p->CodigoCedente = "4567";
        p->Modalidade = "101";
    }
    const std::string b1 = ChaveDaConta(cobBradesco, bradesco, "09"), s1 = ChaveDaConta(cobSantander, santander, "101");
    bradesco.CodigoCedente = "9999";
    santander.CodigoCedente = "9999";
    ASSERT_FALSE(b1.empty());
    ASSERT_FALSE(s1.empty());
    EXPECT_EQ(ChaveDaConta(cobBradesco, bradesco, "09"), b1) << "Bradesco's bar code carries no payee code";
    EXPECT_NE(ChaveDaConta(cobSantander, santander, "101"), s1) << "Santander's carries it";
}

// The bar code holds the value in 10 digits of cents: the largest value that
// fits is printed whole in every kind, one more cent is refused naming the
// title (cut to its first digits it would read as a tenth of the value).
TEST(TodosOsBancos, AValueBeyondTheBarCodesTenDigitsIsRefusedInEveryKind) {
    RelogioFixo relogio;
    int vistos = 0;
    for (const TOrviIdentidadeBanco& id : TabelaDeBancos()) {
        if (id.tipo == cobNenhum) continue;
        CodigoDoTipo c = PrimeiroCodigoDoTipo(id.tipo);
        if (c.barras.empty()) continue;
        ++vistos;
        TOrviBanco& banco = c.boleto->Banco();
        c.titulo->SetValorDocumento(Money("99999999,99"));
        EXPECT_EQ(banco.MontarCodigoBarras(*c.titulo).substr(9, 10), "9999999999") << "kind " << id.nomeClasse;
        c.titulo->SetValorDocumento(Money("100000000,00"));
        std::string erro;
        try {
            banco.MontarCodigoBarras(*c.titulo);
        } catch (const EOrviBoleto& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, "Título NF-1, valor do documento: o valor 10000000000 não cabe em 10 posições")
            << "kind " << id.nomeClasse;
        c.titulo->SetValorDocumento(Money("-1,00"));
        EXPECT_THROW(banco.MontarCodigoBarras(*c.titulo), EOrviBoleto) << "kind " << id.nomeClasse;
    }
    EXPECT_GE(vistos, 61);
}

// A payee field of another width than its place in the free field (an agency
// or account typed with its digit, an account digit left out) would move every
// digit after it: each kind gives a code of 44 digits or refuses, naming the
// title, never a code of another length.
TEST(TodosOsBancos, APayeeFieldOfAnotherWidthNeverGivesABarCodeOfAnotherLength) {
    RelogioFixo relogio;
    const struct {
        const char* rotulo;
        void (*muda)(TOrviCedente&);
    } variantes[] = {
        {"no account digit", [](TOrviCedente& c) { c.ContaDigito = ""; }},
        {"account digit of two", [](TOrviCedente& c) { c.ContaDigito = "12"; }},
        {"agency with its digit", [](TOrviCedente& c) { c.SetAgencia("1234-5"); }},
        {"account with its digit", [](TOrviCedente& c) { c.SetConta("0012345-6"); }},
        {"long account", [](TOrviCedente& c) { c.SetConta("12345678901234-5"); }},
    };
    int recusados = 0;
    for (const TOrviIdentidadeBanco& id : TabelaDeBancos()) {
        if (id.tipo == cobNenhum) continue;
        for (const auto& v : variantes) {
            CodigoDoTipo c = PrimeiroCodigoDoTipo(id.tipo);
            if (c.barras.empty()) continue;
            v.muda(c.boleto->Cedente());
            try {
                const std::string barras = c.boleto->Banco().MontarCodigoBarras(*c.titulo);
                EXPECT_EQ(barras.size(), 44u) << id.nomeClasse << ", " << v.rotulo << ": " << barras;
                EXPECT_EQ(barras.find_first_not_of("0123456789"), std::string::npos) << id.nomeClasse << ", " << v.rotulo;
            } catch (const std::exception&) {
                ++recusados;
            }
        }
    }
    RecordProperty("refused", recusados);
}

// Every kind that writes or reads a file is a row of the suite above; the
// print-only kinds refuse both remittances and compose a bar code here.
TEST(TodosOsBancos, EveryKindWithFilesIsARowOfTheSuite) {
    RelogioFixo relogio;
    const TOrviTipoCobranca soImpressao[] = {cobBancoCora, cobBancoAsaas};
    int naSuite = 0, impressao = 0;
    for (const TOrviIdentidadeBanco& id : TabelaDeBancos()) {
        if (id.tipo == cobNenhum) continue;
        const auto linhas = std::count_if(std::begin(kCompletos), std::end(kCompletos),
                                          [&](const Completo& c) { return c.tipo == id.tipo; });
        const bool so = std::find(std::begin(soImpressao), std::end(soImpressao), id.tipo) != std::end(soImpressao);
        EXPECT_EQ(linhas, so ? 0 : 1) << "kind " << static_cast<int>(id.tipo) << " " << id.nomeClasse;
        naSuite += linhas == 1;
        if (!so) continue;
        ++impressao;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(id.tipo);
        Beneficiario(b);
        TOrviTitulo& t = Titulo(b, "09", "NF-1", "42", "150,00", EncodeDate(2027, 1, 15));
        for (TOrviLayoutRemessa layout : {c400, c240}) {
            b.LayoutRemessa = layout;
            std::ostringstream out;
            EXPECT_ANY_THROW(b.GerarRemessaStream(1, out)) << id.nomeClasse;
        }
        const std::string barras =
            CodigoDeBarras(b, t, std::string("impressao ") + b.Banco().BancoClass().ClassName());
        ASSERT_EQ(barras.size(), 44u) << id.nomeClasse;
        EXPECT_EQ(barras.substr(4, 1), boleto::testing::DigitoGeralFebraban(barras)) << barras;
        EXPECT_EQ(barras.substr(0, 3), std::to_string(id.numero)) << barras;
    }
    EXPECT_EQ(naSuite, 63);
    EXPECT_EQ(impressao, 2);
    EXPECT_EQ(naSuite + impressao, kTipoCobrancaCount - 1) << "every kind but none";
}

}  // namespace
}  // namespace boleto
