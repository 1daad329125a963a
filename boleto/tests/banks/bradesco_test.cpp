// Bradesco: "P" check digit, free field, CNAB 400 records 1/2/7 with the NF-e
// key, CNAB 240 segments, returns with the type-4 PIX line, code tables.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "boleto/banks/bradesco/bancobradesco.h"
#include "boleto/pix/brcode.h"
#include "../node_check.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// The account has exactly the seven digits of the bar code's account field, so it appears there
// unchanged.
Conta ContaBradesco() {
    Conta c;
    c.agencia = "1234";
    c.conta = "0012345";
    c.codigoCedente = "4567";
    return c;
}

// A new boleto object per test; relogio comes first so that it covers the whole life of b, which
// the golden files need because they contain dates.
class Bradesco : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBradesco);
        Beneficiario(b, ContaBradesco());
    }
    // Sets the layout on every call, so one test can write both formats in turn. The remittance
    // number stays 5, so two calls on the same titles can be compared byte for byte.
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Bradesco, CheckDigitByTable) {
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* digito;
    };
    // Modulo 11 with weights 2 to 7 from the right over carteira and number. 19/2: 4+63+2 = 69,
    // remainder 3, digit 8. 09/2: 67, remainder 1, which would give 10 and is written P. 09/7: 77,
    // remainder 0, digit 0. 09/1: 65, remainder 10, digit 1.
    const Caso casos[] = {{"19", "00000000002", "8"}, {"09", "00000000002", "P"}, {"09", "00000000007", "0"},
                          {"09", "00000000001", "1"}};
    for (const Caso& c : casos) {
        // The titles pile up in b in the order of the table, so index 1 below is the case
        // 09/00000000002.
        TOrviTitulo& t = Titulo(b, c.carteira, "NF-1", c.nosso, "100,00", EncodeDate(2027, 3, 10));
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.carteira << "/" << c.nosso;
        CodigoDeBarras(b, t, std::string("Bradesco ") + c.carteira + "/" + c.nosso);
    }
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(b.ListadeBoletos()[1]), "09/00000000002-P");
    // Free field: agency digits (4, punctuation dropped), carteira, nosso número without digit, account (7), "0".
    b.Cedente().SetAgencia("1234-5");
    const std::string barras = b.Banco().MontarCodigoBarras(b.ListadeBoletos()[1]);
    EXPECT_EQ(barras.substr(0, 3), "237");
    // The agency 1234-5 enters as 1234, without its digit. The field is 4+2+11+7+1 = 25 digits
    // long, and the P stays out because a bar code of this kind holds digits only.
    EXPECT_EQ(barras.substr(19), "1234" "09" "00000000002" "0012345" "0");
}

// A carteira that is not the layout's two digits makes no bar code, no printed number and no
// remittance: it is refused naming the title and the field (it was cut or printed with letters).
TEST_F(Bradesco, ACarteiraThatIsNotTwoDigitsIsRefused) {
    for (const char* carteira : {"101", "AB", "9A"}) {
        // A separate boleto for each carteira keeps its remittance to the one title that must be
        // refused.
        TOrviBoleto o;
        o.Banco().SetTipoCobranca(cobBradesco);
        Beneficiario(o, ContaBradesco());
        TOrviTitulo& t = Titulo(o, carteira, "NF-7", "1", "100,00", EncodeDate(2027, 3, 10));
        const std::string esperado = std::string("Título NF-7, carteira: o valor \"") + carteira + "\" não é de 2 dígitos";
        // The three paths are bar code, printed number and remittance. They have to give the same
        // message, so a caller sees the same refusal wherever it first meets the bad carteira.
        for (int caminho = 0; caminho < 3; ++caminho) {
            try {
                if (caminho == 0) o.Banco().MontarCodigoBarras(t);
                if (caminho == 1) o.Banco().MontarCampoNossoNumero(t);
                if (caminho == 2) {
                    o.LayoutRemessa = c400;
                    std::ostringstream out;
                    o.GerarRemessaStream(1, out);
                }
                // Reached only if the chosen path did not throw; ADD_FAILURE records the failure
                // and the loop goes on.
                ADD_FAILURE() << carteira << " accepted on path " << caminho;
            } catch (const EOrviBoleto& e) {
                EXPECT_EQ(std::string(e.what()), esperado) << caminho;
            }
        }
    }
    // A single digit is filled with a zero on the left, so this title gets the same check digit 1
    // as 09/00000000001 in the table test.
    TOrviTitulo& um = Titulo(b, "9", "NF-8", "1", "100,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(um), "09/00000000001-1") << "one digit is the carteira 09";
}

TEST_F(Bradesco, Cnab400GoldenWithMessagesGuarantorAndNFeKey) {
    TOrviTitulo& t1 = Titulo(b, "09", "NF-3001", "2", "1000,00", EncodeDate(2027, 3, 10));
    // The interest is a monthly rate, but the file carries an amount per day: 3 % of 1000,00 is
    // 30,00, divided by 30 days.
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.ValorMoraJuros = 3;
    t1.PercentualMulta = 2;
    t1.Mensagem() = {"Primeira linha", "Não receber após 30 dias", "Juros de 3% ao mês"};
    auto nfe = std::make_unique<TOrviDadosNFe>();
    // The key makes the first detail longer: its 44 characters follow column 400, so that record
    // alone has 444.
    nfe->ChaveNFe = "24261211222333000181550010000030011000030018";
    t1.ListaDadosNFe().Add(std::move(nfe));
    TOrviTitulo& t2 = Titulo(b, "09", "NF-3002", "3", "250,00", EncodeDate(2027, 4, 10));
    // The guarantor adds a record 7 with the address to this title; the first title gets a record
    // 2 for its further messages instead.
    Avalista(t2);
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    ExpectGolden(arquivo, "bradesco_remessa400.rem");
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);  // header, 1, 2, 1, 7, trailer
    ExpectRegistro(l[1], 444, 1, '1');
    EXPECT_EQ(l[1].substr(400), "24261211222333000181550010000030011000030018");
    EXPECT_EQ(Campo(l[1], 71, 12), "00000000002P");
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000100");  // 3 % a month on 1000.00: 1.00 a day
    // A 2 that marks a percentage, then 0200 for 2.00 % with two decimals in four digits.
    EXPECT_EQ(Campo(l[1], 66, 5), "20200");
    // The first message line stays in record 1 from column 335; the following ones go to record 2,
    // upper-cased and without accents.
    EXPECT_EQ(Campo(l[1], 335, 14), "PRIMEIRA LINHA");
    ExpectRegistro(l[2], 400, 1, '2');
    EXPECT_EQ(Campo(l[2], 2, 24), "NAO RECEBER APOS 30 DIAS");
    // Record 2 repeats the title's check digit P just ahead of the record's sequence number 3.
    EXPECT_EQ(Campo(l[2], 394, 7), "P000003");
    ExpectRegistro(l[3], 400, 1, '1');
    // The same columns that hold a message line for the first title hold the guarantor's document
    // here: fifteen digits and two blanks.
    EXPECT_EQ(Campo(l[3], 335, 17), "012345678000195  ");
    ExpectRegistro(l[4], 400, 1, '7');
    EXPECT_EQ(Campo(l[4], 2, 27), "AV. CENTRAL 500 LAGOA NOVA ");
    // The titles keep their message; writing again gives the same file.
    EXPECT_EQ(t1.Mensagem()[1], "Não receber após 30 dias");
    // Writing must not change the titles: a cut message or a converted interest value left behind
    // would make the second file differ.
    EXPECT_EQ(Gerar(c400), arquivo);
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i)
        CodigoDeBarras(b, b.ListadeBoletos()[i], "Bradesco 400 titulo " + std::to_string(i + 1));
}

TEST_F(Bradesco, RemittanceNumberPairKeepsANumberTheProgramAssigned) {
    // With tbBancoEmite a zero number leaves the numbering to the bank.
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t = Titulo(b, "09", "NF-3004", "0", "10,00", EncodeDate(2027, 3, 10));
    std::string nosso, digito;
    b.Banco().BancoClass().DefineNossoNumeroRemessa(t, nosso, digito);
    // The digit is a plain 0, not a calculated one: 09 with eleven zeros sums to 63, remainder 8,
    // and would give 3.
    EXPECT_EQ(nosso + "/" + digito, "00000000000/0");
    t.SetNossoNumero("123");
    b.Banco().BancoClass().DefineNossoNumeroRemessa(t, nosso, digito);
    // Once the title has a number, the pair is that number at eleven positions with its calculated
    // digit, even though the bank issues the boleto.
    EXPECT_EQ(nosso + "/" + digito, "00000000123/" + b.Banco().BancoClass().CalcularDigitoVerificador(t));
    // Back to issue by the client, so that the remittance below is made under the usual setting.
    b.Cedente().ResponEmissao = tbCliEmite;
    // A title whose list entry has no key keeps the 400-character record.
    t.ListaDadosNFe().Add(std::make_unique<TOrviDadosNFe>());
    EXPECT_EQ(Linhas(Gerar(c400))[1].size(), 400u);
}

TEST_F(Bradesco, Cnab400FinePercentageThatDoesNotFitIsRefused) {
    TOrviTitulo& t = Titulo(b, "09", "NF-3003", "4", "10,00", EncodeDate(2027, 3, 10));
    // The fine field has four digits with two decimals, so 99.99 is the highest percentage it can
    // hold; 150 would need five digits.
    t.PercentualMulta = 150;
    EXPECT_THROW(Gerar(c400), EOrviBoleto);
}

// The file is written as it is made (pieces of a megabyte): a title refused
// after the first pieces went out leaves the previous file whole, and no
// half-written one beside it; the stream gets nothing.
TEST_F(Bradesco, RefusedTitleLeavesThePreviousRemittanceFile) {
    platform::sys::TempFolder pasta("bradesco_remessa");
    b.DirArqRemessa = pasta.Path();
    b.NomeArqRemessa = "cobranca.rem";
    b.LayoutRemessa = c400;
    Titulo(b, "09", "NF-1", "1", "10,00", EncodeDate(2027, 3, 10));
    // The content of the first, valid remittance is kept as the reference. Both later attempts aim
    // at the same file name.
    const std::string anterior = LerArquivo(b.GerarRemessa(1));
    // 4000 titles of at least 400 bytes make more than a megabyte and a half, so pieces have
    // already been written when the last title is reached.
    for (int i = 2; i <= 4000; ++i)
        Titulo(b, "09", ("NF-" + std::to_string(i)).c_str(), std::to_string(i).c_str(), "10,00", EncodeDate(2027, 3, 10));
    // Index 3999 is NF-4000, the last title. Without its hyphen the postal code has nine digits,
    // one more than the field holds.
    b.ListadeBoletos()[3999].Sacado().CEP = "59000-0001";
    for (TOrviLayoutRemessa layout : {c400, c240}) {
        b.LayoutRemessa = layout;
        try {
            b.GerarRemessa(2);
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_EQ(std::string(e.what()), "Título NF-4000, CEP do pagador: o valor \"59000-0001\" não cabe em 8 posições");
        }
        // The old file has to be unchanged byte for byte, which holds only if the new one is built
        // elsewhere and put in place after the last title succeeded.
        EXPECT_EQ(LerArquivo(pasta.File("cobranca.rem")), anterior);
        EXPECT_FALSE(std::filesystem::exists(pasta.File("cobranca.rem.tmp")));
        std::ostringstream out;
        // The stream variant has no file to replace, so it must hold back its output until all
        // titles are accepted.
        EXPECT_THROW(b.GerarRemessaStream(2, out), EOrviBoleto);
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(Bradesco, Cnab240GoldenSegmentsAndFineInR) {
    Titulo(b, "09", "NF-3101", "5", "150,00", EncodeDate(2027, 3, 10));
    TOrviTitulo& t2 = Titulo(b, "09", "NF-3102", "6", "300,00", EncodeDate(2027, 3, 20));
    // The fine gives this title an R segment; the first title has none and stops at Q.
    t2.PercentualMulta = 2;
    t2.DataMulta = EncodeDate(2027, 3, 21);
    t2.Sacado().Pessoa = pJuridica;
    t2.Sacado().CNPJCPF = "12.345.678/0001-90";
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    ExpectGolden(arquivo, "bradesco_remessa240.rem");
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 9u);  // 2 headers, P Q, P Q R, 2 trailers
    const char segmentos[] = {'P', 'Q', 'P', 'Q', 'R'};
    for (int i = 0; i < 5; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1));
    }
    // The fine stands in the R segment in hundredths: 2 % is 200.
    EXPECT_EQ(Campo(l[6], 75, 15), "000000000000200");
    EXPECT_EQ(Campo(l[5], 19, 15), "012345678000190");
    EXPECT_EQ(Campo(l[2], 221, 7), "3002000");  // no protest, no write-off
    EXPECT_EQ(Campo(l[0], 164, 3), "084");
    // The batch trailer counts the five segments, the batch header and itself.
    EXPECT_EQ(Campo(l[7], 18, 6), "000007");
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i)
        CodigoDeBarras(b, b.ListadeBoletos()[i], "Bradesco 240 titulo " + std::to_string(i + 1));
}

TEST(BradescoTabelas, Code25DiffersBetweenLayouts) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBradesco);
    // The reference is taken before a layout is chosen and is used under both, so the tables have
    // to look at the current LayoutRemessa on each call rather than once at the start.
    TOrviBancoClass& l = b.Banco().BancoClass();
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(25), toRetornoBaixaPorProtesto);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoProtestoImediatoFalencia), "47");
    EXPECT_EQ(l.CodOcorrenciaToTipo(48), toRemessaTransferenciaCarteira);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "11");
    b.LayoutRemessa = c400;
    // Code 25 is a write-off after protest in CNAB 240 but an immediate protest for bankruptcy
    // here, so reading a return under the wrong layout changes its meaning without any error.
    EXPECT_EQ(l.CodOcorrenciaToTipo(25), toRetornoProtestoImediatoFalencia);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "20");
    EXPECT_EQ(l.CodOcorrenciaToTipo(66), toRetornoLiquidado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // From the type alone the table falls back to the text of 02. A title read from a return keeps
    // its own code instead, as the test over codes 1 to 99 shows.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "19");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(23), toRemessaTransferenciaCarteira);
}

TEST(BradescoTabelas, ReasonTexts) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBradesco);
    TOrviBancoClass& l = b.Banco().BancoClass();
    // These calls pass text, because motives such as P8 and AB are not numbers. An unknown motive
    // keeps its code in front of "Outros Motivos".
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, std::string("00")), "00-Ocorrencia aceita");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, std::string("AB")), "AB - Outros Motivos");
    // P8 has a different text for a changed due date than for a confirmed entry, so the type has
    // to be passed along with the motive.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, std::string("P8")),
              "P8-Alteração não Permitida - QR CODE Pago ou Cancelado");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, std::string("P8")),
              "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, std::string("P1")),
              "P1-Registrado com QR CODE PIX");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoChequeDevolvido, std::string("05")), "05 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("110")),
              "110-Tarifa reg/pagto Bradesco Expresso");
    // Two fallbacks exist for fees: 50 gets a text that names the motive, 109 the general one.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("50")), "50-Tarifa (motivo 50)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("109")), "109 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("09")), "Nosso numero duplicado");
}

// The bank number is a parameter; the rest matches the fixture's payee, whose code 4567 is filled
// with zeros to twenty positions.
std::string Header400(const char* banco) {
    return Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(47, "PADARIA ESTRELA LTDA")
        .at(77, banco).at(80, "BRADESCO").at(95, "181226").at(109, "00042").at(395, "000001");
}

// nosso may be passed with or without its check digit, which falls in the twelfth position.
// motivos is a run of two-character codes. seq must have at most six digits, because the count of
// leading zeros is an unsigned subtraction.
std::string Detalhe400(const char* ocorrencia, const char* motivos, const char* nosso, int seq) {
    return Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(26, "1234").at(30, "0012345")
        .at(37, "6").at(38, "NF-3001").at(71, nosso).at(109, ocorrencia).at(111, "171226").at(117, "NF-3001")
        .at(147, "100327").at(153, "0000000100000").at(254, "0000000100000").at(296, "181226").at(319, motivos)
        .at(395, std::string(6 - std::to_string(seq).size(), '0') + std::to_string(seq));
}

TEST_F(Bradesco, Cnab400ReturnWithItsPixLine) {
    const std::string pix = Linha(400).at(1, "4").at(29, "pix.example.com/qr/v2/cobv/9b7c").at(106, "TX0000000000000000000000001");
    // The type 4 line stands directly behind the detail it belongs to. The second detail follows
    // it without one, so the reader has to attach the PIX data to the title just read.
    std::istringstream in(Arquivo({Header400("237"), Detalhe400("02", "P1", "00000000002P", 2), pix,
                                   Detalhe400("03", "0224", "00000000003", 4), Linha(400).at(1, "9")}));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    TOrviTitulo& t = b.ListadeBoletos()[0];
    // By default the check digit P is cut off and the eleven digits of the number remain.
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.ValorRecebido, Money("1000,00"));
    EXPECT_EQ(t.ValorPago, Money("1000,00"));
    EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"P1"}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (TStringList{"P1-Registrado com QR CODE PIX"}));
    EXPECT_EQ(t.QrCode().url, "pix.example.com/qr/v2/cobv/9b7c");
    EXPECT_EQ(t.QrCode().txId, "TX0000000000000000000000001");
    // The file gives just the address and the transaction id; the payload text is put together
    // from them while reading.
    const std::string emv = t.QrCode().emv;
    ASSERT_GT(emv.size(), 4u);
    // An EMV code ends in a CRC of four characters calculated over everything before it, so it is
    // recalculated here from the rest. The size check above keeps the subtraction from wrapping.
    EXPECT_EQ(emv.substr(emv.size() - 4), CalcularCRC16EMV(emv.substr(0, emv.size() - 4)));
    EXPECT_NE(emv.find("pix.example.com/qr/v2/cobv/9b7c"), std::string::npos);
    // The outside check needs Node and pix-utils. Where they are absent the test reports the
    // reason and goes on, since the CRC has been checked already.
    if (const std::string falta = testing::NodeMissing("pix-utils"); falta.empty()) {
        platform::sys::TempFolder pasta("boleto_pix");
        std::ofstream(pasta.File("emv.txt"), std::ios::binary) << emv << "\n";
        EXPECT_EQ(testing::RunNode("pix_check.js", pasta.File("emv.txt")).value_or(""), "ok DYNAMIC  \n") << emv;
    } else {
        std::cout << "pix-utils check of the type-4 code skipped: " << falta << "\n";
    }
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The motive field 0224 is split into pairs, 02 and 24, in the order of the file.
    EXPECT_EQ(r.MotivoRejeicaoComando, (TStringList{"02", "24"}));
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
              (TStringList{"02-Codigo do registro detalhe invalido", "Entrada rejeitada (motivo 24)"}));  // bare from 07 on

    // With the full number the digit comes along: digits only, twelve of them.
    b.LerNossoNumeroCompleto = true;
    std::istringstream again(Arquivo({Header400("237"), Detalhe400("02", "  ", "00000000002P", 2), Linha(400).at(1, "9")}));
    b.LerRetorno(&again);
    // The letter P is dropped, which leaves eleven digits, and a zero on the left fills the number
    // to twelve.
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "000000000002");
    // Reading the longer number must not leave the layout's own width changed, or later titles
    // would be formatted to twelve positions.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 11);
}

// Codes 01-99: each reads back as itself, with the bank's text or one saying it is unknown.
TEST_F(Bradesco, EveryOccurrenceCodeOf400ReadsBackAsItself) {
    std::vector<std::string> linhas = {Header400("237")};
    for (int c = 1; c <= 99; ++c) {
        const std::string codigo = (c < 10 ? "0" : "") + std::to_string(c);
        // The sequence is c + 1 because the header is record 1. The details share one nosso
        // número, so the count of 99 below also shows that equal numbers are not merged.
        linhas.push_back(Detalhe400(codigo.c_str(), "00", "00000000002", c + 1));
    }
    linhas.push_back(Linha(400).at(1, "9"));
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    // The codes for which the bank's own text is expected. A code added to the layout's CNAB 400
    // table belongs here too, otherwise the test still expects the unknown text for it.
    const std::set<int> conhecidos = {2,  3,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                      24, 25, 27, 28, 29, 30, 32, 33, 34, 35, 40, 55, 68, 69, 73, 74};
    ASSERT_EQ(b.ListadeBoletos().Count(), 99);
    // Index i holds code i + 1, because the details were written in ascending order.
    for (int i = 0; i < 99; ++i) {
        const TOrviOcorrencia& o = b.ListadeBoletos()[i].OcorrenciaOriginal;
        const std::string codigo = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        SCOPED_TRACE("code " + codigo);
        // The title keeps the code it was read with. Several codes can share one type, so going
        // back from the type could return a different one.
        EXPECT_EQ(o.CodigoBanco(), codigo);
        if (conhecidos.count(i + 1)) {
            EXPECT_EQ(o.Descricao().substr(0, 3), codigo + "-");
            EXPECT_EQ(o.Descricao().find("desconhecida"), std::string::npos) << o.Descricao();
        } else {
            EXPECT_EQ(o.Descricao(), codigo + "-Ocorrência desconhecida");
        }
    }
    EXPECT_EQ(b.ListadeBoletos()[21].OcorrenciaOriginal.Descricao(), "22-Titulo com Pagamento Cancelado");
    // 66 is read as a liquidation but keeps its own code.
    EXPECT_EQ(b.ListadeBoletos()[65].OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b.ListadeBoletos()[65].OcorrenciaOriginal.CodigoBanco(), "66");
}

TEST_F(Bradesco, Cnab240ReturnThroughTheBaseReader) {
    const std::string h = Linha(240).at(1, "23700000").at(18, "211222333000181").at(143, "21812202609301500004");
    // T and U are two halves of one title: T brings number, due date and face value, U the amounts
    // paid and credited and the dates. The count of one below depends on the reader joining them.
    const std::string t = Linha(240).at(1, "2370001300001T 25").at(39, "009").at(46, "00000000005").at(58, "1")
                              .at(74, "10032027").at(82, "000000000015000").at(106, "NF-3101");
    const std::string u = Linha(240).at(1, "2370001300002U 25").at(78, "000000000015000").at(93, "000000000014800")
                              .at(138, "1803202719032027");
    // Set before reading, because the expected meaning of code 25 is the one of CNAB 240.
    b.LayoutRemessa = c240;
    std::istringstream in(Arquivo({h, Linha(240).at(1, "23700011"), t, u, Linha(240).at(1, "23700015"),
                                   Linha(240).at(1, "23799999")}));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo, toRetornoBaixaPorProtesto);
    EXPECT_EQ(b.ListadeBoletos()[0].ValorRecebido, Money("150,00"));
    EXPECT_EQ(b.ListadeBoletos()[0].ValorPago, Money("150,00"));
    // The credited amount comes from a field of its own in U and is 2,00 lower than the amount
    // paid; the other two amounts both show 150,00.
    EXPECT_EQ(b.ListadeBoletos()[0].ValorCreditado, Money("148,00"));
}

}  // namespace
}  // namespace boleto
