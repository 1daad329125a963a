// Return files with one detail that cannot be read among good ones, over
// several banks and both layouts: the good titles are read, the bad line is
// listed with its number and reason; a file of another bank or payee is
// still refused whole.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <platform/sys/paths.h>

#include "boleto/bancos.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

std::string Zeros(long v, std::size_t largura) {
    std::string s = std::to_string(v);
    return std::string(largura > s.size() ? largura - s.size() : 0, '0') + s;
}

std::string NumeroDoBanco(TOrviTipoCobranca tipo) { return Zeros(IdentidadeDoBanco(tipo).numero, 3); }

// A CNAB 240 return of three titles at the FEBRABAN positions (T and U each).
std::vector<std::string> Retorno240(TOrviTipoCobranca tipo, const char* cnpj = "211222333000181") {
    const std::string banco = NumeroDoBanco(tipo);
    std::vector<std::string> l = {
        Linha(240).at(1, banco + "00000").at(18, cnpj).at(33, "1234567").at(53, "012345").at(59, "0000000123456")
            .at(73, "PADARIA ESTRELA LTDA").at(143, "2").at(144, "2012202609301500004"),
        Linha(240).at(1, banco + "00011T01").at(18, cnpj),
    };
    for (int i = 0; i < 3; ++i) {
        const std::string seq = Zeros(2 * i + 1, 5), sequ = Zeros(2 * i + 2, 5);
        l.push_back(Linha(240).at(1, banco + "00013" + seq + "T 06").at(18, "012345").at(24, "0000000123456")
                        .at(38, Zeros(101 + i, 20)).at(58, "1").at(59, "NF-" + std::to_string(i + 1))
                        .at(74, "15012027").at(82, "000000000015000").at(106, "NF-" + std::to_string(i + 1))
                        .at(199, "000000000000250"));
        l.push_back(Linha(240).at(1, banco + "00013" + sequ + "U 06").at(78, "000000000015000")
                        .at(93, "000000000014750").at(138, "16012027").at(146, "17012027"));
    }
    l.push_back(Linha(240).at(1, banco + "00015").at(18, "000008"));
    l.push_back(Linha(240).at(1, banco + "99999").at(18, "000001000010"));
    return l;
}

// The same return with `titulos` titles (the trailers count them).
std::vector<std::string> Retorno240Longo(TOrviTipoCobranca tipo, int titulos, const char* cnpj = "211222333000181") {
    std::vector<std::string> l = Retorno240(tipo, cnpj);
    const std::vector<std::string> trailers(l.end() - 2, l.end());
    l.resize(2);
    const std::vector<std::string> modelo = Retorno240(tipo, cnpj);
    for (int i = 0; i < titulos; ++i) {
        std::string t = modelo[2], u = modelo[3];
        t.replace(8, 5, Zeros((2 * i + 1) % 100000, 5));
        u.replace(8, 5, Zeros((2 * i + 2) % 100000, 5));
        t.replace(37, 20, Zeros(101 + i, 20));
        t.replace(105, 10, "T" + Zeros(i, 9));  // seu número: which title it is
        l.push_back(t);
        l.push_back(u);
    }
    l.insert(l.end(), trailers.begin(), trailers.end());
    l[l.size() - 2].replace(17, 6, Zeros(2L * titulos + 2, 6));
    l.back().replace(23, 6, Zeros(static_cast<long>(l.size()), 6));
    return l;
}

// A CNAB 400 return of three titles at the common positions (the number also
// in 63-70, where Banese and Nordeste read it).
std::vector<std::string> Retorno400(TOrviTipoCobranca tipo, char registro = '1') {
    const std::string banco = NumeroDoBanco(tipo);
    std::vector<std::string> l = {Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567")
                                      .at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(95, "181226").at(395, "000001")};
    for (int i = 0; i < 3; ++i)
        l.push_back(Linha(400).at(1, std::string(1, registro) + "02").at(4, "11222333000181")
                        .at(63, Zeros(101 + i, 8)).at(71, Zeros(101 + i, 11)).at(107, "09").at(109, "06160127").at(117, "NF-" + std::to_string(i + 1))
                        .at(147, "150127").at(153, "0000000015000").at(254, "0000000015000").at(296, "170127")
                        .at(395, Zeros(i + 2, 6)));
    l.push_back(Linha(400).at(1, "9").at(395, "000005"));
    return l;
}

// One detail spoiled: `coluna` of line `linha` (from 1) gets `texto`; the
// expected note names `linhaNota` with `motivo`.
struct Caso {
    const char* nome;
    TOrviTipoCobranca tipo;
    TOrviLayoutRemessa layout;
    char registro400;
    int linha, coluna;
    const char* texto;
    const char* motivo;
};

const Caso kCasos[] = {
    {"Banese240", cobBanese, c240, '1', 5, 16, "  ",
     "Linha 5 do retorno: código de movimento (colunas 16-17) \"  \" não é numérico"},
    {"Cresol240", cobBancoCresol, c240, '1', 5, 58, "X",
     "Arquivo de retorno retorno.ret, linha 5: a característica do título \"X\" não é um número"},
    {"Bradesco240", cobBradesco, c240, '1', 5, 58, "X", "Linha 5 do retorno: 'X' is not a valid integer value"},
    {"Sicredi240", cobSicred, c240, '1', 6, 8, "9",  // the U line is gone: a T without its U
     "retorno.ret: o segmento T da linha 5 não é seguido de um segmento U"},
    {"Nordeste400", cobBancoDoNordeste, c400, '1', 3, 109, "  ",
     "Linha 3 do retorno: código de ocorrência (colunas 109-110) \"  \" não é numérico"},
    {"Banese400", cobBanese, c400, '1', 3, 109, "  ",
     "Linha 3 do retorno: código de ocorrência (colunas 109-110) \"  \" não é numérico"},
    {"BRB400", cobBRB, c400, '1', 3, 109, "  ",
     "Linha 3 do retorno: código de ocorrência (colunas 109-110) \"  \" não é numérico"},
    {"Sisprime400", cobBancoSisprime, c400, '1', 3, 109, "  ", "retorno.ret: linha 3: ocorrência \"  \" não é numérica"},
    {"Ailos400", cobBancoAilos, c400, '7', 3, 109, "  ",
     "Arquivo de retorno retorno.ret, linha 3: a ocorrência \"  \" não é um número"},
    {"Daycoval400", cobDaycoval, c400, '1', 3, 109, "  ",
     "Linha 3 do retorno: código de ocorrência (colunas 109-110) \"  \" não é numérico"},
};

class RetornoIlegivel : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(GetParam().tipo);
        Beneficiario(b);
        b.LeCedenteRetorno = true;
        b.NomeArqRetorno = "retorno.ret";
    }
    std::vector<std::string> Bom() {
        std::vector<std::string> l =
            GetParam().layout == c240 ? Retorno240(GetParam().tipo) : Retorno400(GetParam().tipo, GetParam().registro400);
        // BRB writes its details' dates in eight digits, the due date at 149, the amounts at 157 and 258.
        if (GetParam().tipo == cobBRB)
            for (std::size_t i = 1; i + 1 < l.size(); ++i) {
                l[i].replace(70, 12, Zeros(100 + static_cast<long>(i), 12));  // its printed number of 12
                l[i].replace(110, 8, "16012027");
                l[i].replace(146, 24, "  15012027" "0000000015000" " ");
                l[i].replace(253, 17, "    0000000015000");
                l[i].replace(295, 6, "      ");  // an amount's columns, no credit date
            }
        return l;
    }
    std::vector<std::string> Ruim() {
        std::vector<std::string> l = Bom();
        const Caso& c = GetParam();
        std::string& linha = l[static_cast<std::size_t>(c.linha - 1)];
        linha.replace(static_cast<std::size_t>(c.coluna - 1), std::string(c.texto).size(), c.texto);
        if (c.layout == c240 && linha[7] == '9') {
            // The line itself gone, the records after it numbered on and the
            // trailers counting what is left (a gap in the numbers or a count
            // that disagrees refuses the file whole).
            l.erase(l.begin() + (c.linha - 1));
            for (std::size_t i = static_cast<std::size_t>(c.linha - 1); i + 2 < l.size(); ++i)
                l[i].replace(8, 5, Zeros(static_cast<long>(i - 1), 5));
            l[l.size() - 2].replace(17, 6, Zeros(static_cast<long>(l.size() - 2), 6));
            l.back().replace(23, 6, Zeros(static_cast<long>(l.size()), 6));
        }
        return l;
    }
    void Ler(const std::vector<std::string>& linhas) {
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_P(RetornoIlegivel, TheGoodTitlesAreReadAndTheBadLineNamed) {
    Ler(Bom());
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_TRUE(b.LinhasNaoLidas().empty());
    auto identidade = [&](int i) {
        const TOrviTitulo& t = b.ListadeBoletos()[i];
        return t.NossoNumero() + "|" + t.NumeroDocumento + "|" + t.SeuNumero.str();
    };
    const std::string primeiro = identidade(0), terceiro = identidade(2);
    Ler(Ruim());
    const int linha = std::string(GetParam().nome) == "Sicredi240" ? 5 : GetParam().linha;
    EXPECT_EQ(NaoLidas(b), Nomes{std::to_string(linha) + ": " + GetParam().motivo});
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    // The second title is the one left out: the first and third are read as before.
    EXPECT_EQ(identidade(0), primeiro);
    EXPECT_EQ(identidade(1), terceiro);
    EXPECT_EQ(b.ListadeBoletos()[1].OcorrenciaOriginal.CodigoBanco(), "06");
}

// Another bank's file, or another payee's (the bad detail in it too), is still refused
// whole: the previous titles stay and no line is listed.
TEST_P(RetornoIlegivel, AnotherBankOrPayeeIsRefusedWhole) {
    Ler(Bom());
    b.LeCedenteRetorno = false;
    std::vector<std::string> outroBanco = Ruim();
    outroBanco[0].replace(GetParam().layout == c240 ? 0 : 76, 3, "341");
    EXPECT_THROW(Ler(outroBanco), EOrviBoleto);
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_TRUE(b.LinhasNaoLidas().empty());

    b.Cedente().SetCNPJCPF("12.345.678/0001-95");
    b.Cedente().CodigoCedente = "9999";
    b.Cedente().SetConta("99999");
    EXPECT_THROW(Ler(Ruim()), platform::sys::Exception);
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_TRUE(b.LinhasNaoLidas().empty());
}

INSTANTIATE_TEST_SUITE_P(Bancos, RetornoIlegivel, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// A return of some megabytes, whose bytes the reader gives back as it goes:
// a bad detail near its end is still found by halving (the file read in
// again), and a header CNPJ with wrong digits is still named on line 1.
TEST(RetornoIlegivelLongo, ALongFileIsReadAgainWhereItsLinesAreNeeded) {
    constexpr int kTitulos = 12000;  // about 5.8 MB
    for (const TOrviTipoCobranca tipo : {cobBradesco, cobBanese, cobBanestes}) {
        SCOPED_TRACE(NumeroDoBanco(tipo));
        RelogioFixo relogio;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(tipo);
        Beneficiario(b);
        b.LeCedenteRetorno = true;
        b.NomeArqRetorno = "retorno.ret";
        auto ler = [&](const std::vector<std::string>& linhas) {
            std::istringstream in(Arquivo(linhas));
            b.LerRetorno(&in);
        };
        std::vector<std::string> linhas = Retorno240Longo(tipo, kTitulos);
        ler(linhas);
        ASSERT_EQ(b.ListadeBoletos().Count(), kTitulos);
        EXPECT_TRUE(b.LinhasNaoLidas().empty());
        auto seu = [&](int i) { return b.ListadeBoletos()[i].SeuNumero.str().substr(0, 10); };
        const std::string ultimo = seu(kTitulos - 1);
        EXPECT_EQ(ultimo, "T" + Zeros(kTitulos - 1, 9));
        // The last but one title spoiled (its kind, or its movement code).
        const std::size_t ruim = 2 + 2 * (kTitulos - 2);
        if (tipo == cobBradesco) linhas[ruim].replace(57, 1, "X");
        else linhas[ruim].replace(15, 2, "  ");
        ler(linhas);
        ASSERT_EQ(b.ListadeBoletos().Count(), kTitulos - 1);
        ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
        EXPECT_EQ(b.LinhasNaoLidas()[0].linha, static_cast<int>(ruim + 1));
        EXPECT_EQ(seu(kTitulos - 2), ultimo);
        EXPECT_EQ(seu(kTitulos - 3), "T" + Zeros(kTitulos - 3, 9));
        EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.CodigoBanco(), "06");

        if (tipo == cobBanestes) continue;  // reads the payee's document from its own columns
        ler(Retorno240Longo(tipo, kTitulos, "211222333000182"));
        EXPECT_EQ(b.ListadeBoletos().Count(), kTitulos);
        EXPECT_EQ(NaoLidas(b), Nomes{"1: CNPJ inválido: 11222333000182"});
    }
}

// Read from a file on disk, whose bytes behind the reader become blocks of
// titles (2 MB pieces): every title still reads as written, from the first
// to the last, and a bad detail near the end is found by reading the file in
// again from the disk.
TEST(RetornoIlegivelLongo, ALongFileOnDiskKeepsEveryTitleWhereItsBytesAreReused) {
    constexpr int kTitulos = 30000;  // about 14.5 MB
    for (const TOrviTipoCobranca tipo : {cobBradesco, cobBanese}) {
        SCOPED_TRACE(NumeroDoBanco(tipo));
        RelogioFixo relogio;
        platform::sys::TempFolder pasta("retorno_longo");
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(tipo);
        Beneficiario(b);
        b.LeCedenteRetorno = true;
        b.NomeArqRetorno = pasta.File("retorno.ret");
        auto ler = [&](const std::vector<std::string>& linhas) {
            std::ofstream(b.NomeArqRetorno, std::ios::binary) << Arquivo(linhas);
            b.LerRetorno();
        };
        auto seu = [&](int i) { return b.ListadeBoletos()[i].SeuNumero.str().substr(0, 10); };
        std::vector<std::string> linhas = Retorno240Longo(tipo, kTitulos);
        ler(linhas);
        ASSERT_EQ(b.ListadeBoletos().Count(), kTitulos);
        EXPECT_TRUE(b.LinhasNaoLidas().empty());
        int diferentes = 0;
        for (int i = 0; i < kTitulos; ++i)
            if (seu(i) != "T" + Zeros(i, 9) || b.ListadeBoletos()[i].ValorDocumento() != Currency::FromString("150"))
                ++diferentes;
        EXPECT_EQ(diferentes, 0);
        EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.CodigoBanco(), "06");

        const std::size_t ruim = 2 + 2 * (kTitulos - 2);
        if (tipo == cobBradesco) linhas[ruim].replace(57, 1, "X");
        else linhas[ruim].replace(15, 2, "  ");
        ler(linhas);
        ASSERT_EQ(b.ListadeBoletos().Count(), kTitulos - 1);
        ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
        EXPECT_EQ(b.LinhasNaoLidas()[0].linha, static_cast<int>(ruim + 1));
        EXPECT_EQ(seu(0), "T" + Zeros(0, 9));
        EXPECT_EQ(seu(kTitulos - 3), "T" + Zeros(kTitulos - 3, 9));
        EXPECT_EQ(seu(kTitulos - 2), "T" + Zeros(kTitulos - 1, 9));
    }
}

// A header whose CNPJ has a wrong check digit: the titles are read, the header
// line is named and the payee keeps its number (the file's kept beside it).
TEST(RetornoIlegivelCabecalho, AHeaderCnpjWithWrongDigitsIsNamedNotFatal) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBradesco);
    Beneficiario(b);
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = "retorno.ret";
    std::istringstream in(Arquivo(Retorno240(cobBradesco, "211222333000182")));
    b.LerRetorno(&in);
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(NaoLidas(b), Nomes{"1: CNPJ inválido: 11222333000182"});
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(b.Cedente().CNPJCPFRecusado, "11222333000182");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA") << "the rest of the header is taken";
    // Outside a read the payee still refuses such a number.
    EXPECT_THROW(b.Cedente().SetCNPJCPF("11.222.333/0001-82"), EOrviBoleto);
}

// A layout whose return carries the nosso número with its check digit, one
// place wider than the number the bank prints.
class ComDigito : public TOrviBancoClass {
public:
    explicit ComDigito(TOrviBanco& owner) : TOrviBancoClass(owner) {
        fpNumero = 633;
        fpNome = "RENDIMENTO";
        fpTamanhoMaximoNossoNum = 11;
        fpTamanhoAgencia = 4;
        fpTamanhoConta = 7;
        fpTamanhoCarteira = 2;
        fpLeRetorno = true;
    }
    int DefineTamanhoNossoNumeroRetorno() override { return 12; }
};

TEST(RetornoIlegivelCabecalho, ANossoNumeroWithItsDigitIsKeptAsSent) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().UsarLayout(std::make_unique<ComDigito>(b.Banco()));
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = "retorno.ret";
    std::vector<std::string> l = Retorno400(cobNenhum);
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (i == 0) l[i].replace(76, 3, "633");
        else if (l[i][0] == '1') l[i].replace(70, 11, "00000001017");
    }
    l[1].replace(70, 12, "123456789012");
    std::istringstream in(Arquivo(l));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "123456789012");
    EXPECT_TRUE(b.LinhasNaoLidas().empty());
    // Outside a read the width still holds.
    EXPECT_THROW(b.ListadeBoletos()[1].SetNossoNumero("123456789012"), EOrviBoleto);
}

}  // namespace
}  // namespace boleto
