// Bradesco for Sicoob (237 with correspondent 756): nosso-número base and its
// "P" digit, the base due-date factor, the CNAB 400 "SX" remittance and the
// reader, the code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Checks the Bradesco layout for Sicoob from a configured payee through to the remittance it
// generates and the titles it reads back. SetUp selects the bank before filling the payee, and the
// tests then add titles through Novo and ask b for numbers, bar codes or files. The titles live in
// b and Novo hands out references to them, so a test can still adjust a title before generating.
// The derived fixture builds a return file column by column and feeds it to the same b, where a
// successful read replaces the titles.
class BradescoSicoob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBradescoSICOOB);
        Conta c;
        c.convenio = "12";
        Beneficiario(b, c);
    }
    // The cast is to a reference, so a bank type that yields some other class throws std::bad_cast
    // here instead of letting a test run against the wrong layout.
    TOrviBancoBradescoSICOOB& Layout() { return dynamic_cast<TOrviBancoBradescoSICOOB&>(b.Banco().BancoClass()); }
    // The document date is fixed in 2024 because the expected base begins with that year:
    // agreement 12 and number 345 give 24, then 012, then 000345.
    TOrviTitulo& Novo(const char* documento, const char* nosso, platform::sys::TDateTime vencimento) {
        TOrviTitulo& t = Titulo(b, "09", documento, nosso, "150,00", vencimento);
        t.DataDocumento = EncodeDate(2024, 12, 1);
        return t;
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(BradescoSicoob, NossoNumeroFactorAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "345", EncodeDate(2025, 2, 23));
    EXPECT_EQ(Layout().NossoNumeroBase(t), "24012000345");
    const std::string digito = b.Banco().BancoClass().CalcularDigitoVerificador(t);
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "24012000345" + digito);
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
    // The base factor rolls over: 21/02/2025 is 9999, 23/02/2025 is 1001.
    EXPECT_EQ(b.Banco().BancoClass().CalcularFatorVencimento(EncodeDate(2025, 2, 21)), "9999");
    // The last 25 of the 44 digits are agency 1234, carteira 09, the eleven-digit base, account
    // 0012345 and a closing 0. The check digit of the nosso número is not among them.
    const std::string barras = CodigoDeBarras(b, t, "Bradesco SICOOB 23/02/2025");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 3), "237");
    EXPECT_EQ(barras.substr(5, 4), "1001");
    EXPECT_EQ(barras.substr(19), "1234" "09" "24012000345" "0012345" "0");
    // Remainder 1 prints "P": find such a number among the first few.
    std::string comP;
    // Stopping at the first hit leaves that title last in the list, which the final expectation
    // relies on. The bound ends the search even if no number gives "P".
    for (int n = 1; n < 200 && comP.empty(); ++n) {
        TOrviTitulo& x = Novo("NF-P", std::to_string(n).c_str(), EncodeDate(2027, 1, 15));
        if (b.Banco().BancoClass().CalcularDigitoVerificador(x) == "P") comP = x.NossoNumero();
    }
    ASSERT_FALSE(comP.empty());
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(b.ListadeBoletos()[b.ListadeBoletos().Count() - 1]).back(), 'P');
}

// Two titles make five lines: header, detail of t1, a type 2 record for its further messages,
// detail of t2 and trailer. t2 has no messages and so gets no type 2 record. Campo takes a column
// counted from 1 and a length.
TEST_F(BradescoSicoob, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "345", EncodeDate(2027, 1, 15));
    t1.SetDataProtesto(EncodeDate(2027, 1, 25));
    t1.Mensagem() = {"Primeira", "Segunda", "Terceira"};
    Avalista(t1);
    TOrviTitulo& t2 = Novo("", "346", EncodeDate(2027, 1, 15));
    t2.SeuNumero = "SEU-2";
    t2.Instrucao1() = "3";
    b.LayoutRemessa = c400;
    std::ostringstream out;
    b.GerarRemessaStream(42, out);
    const std::string arquivo = out.str();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 20), "0000000012345" "0004567");
    EXPECT_EQ(Campo(l[0], 77, 41), "756BANCOOB        191226        SX0000042");
    const std::string& d = l[1];
    EXPECT_EQ(Campo(d, 21, 17), "0000012345" "0004567");
    EXPECT_EQ(Campo(d, 71, 12), "24012000345" + b.Banco().BancoClass().CalcularDigitoVerificador(t1));
    // After 06 come the days from due date to protest: 25/01 less 15/01 is 10. t2 has no protest
    // date, so its own instruction 3 is padded to 03 and followed by 00.
    EXPECT_EQ(Campo(d, 157, 4), "0610");
    EXPECT_EQ(Campo(d, 315, 12), "PRIMEIRA    ");
    EXPECT_EQ(Campo(d, 336, 16), "12345678000195" "02");
    EXPECT_EQ(Campo(l[2], 1, 9), "2SEGUNDA ");
    // The first message sits in the detail and the second opens this record at column 2. With
    // three messages given, columns 162 to 241 have nothing to carry.
    EXPECT_EQ(Campo(l[2], 162, 80), std::string(80, ' '));
    EXPECT_EQ(Campo(l[2], 367, 3), "009");
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    EXPECT_EQ(Campo(l[3], 111, 10), "SEU-2     ");  // no document number: the seu número
    EXPECT_EQ(Campo(l[3], 157, 4), "0300");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    ExpectGolden(arquivo, "bradescosicoob_remessa400.rem");
}

class BradescoSicoobRetorno : public BradescoSicoob {
protected:
    static Linha Detalhe() {
        Linha l(400);
        l.at(1, "102" "11222333000181");
        return l;
    }
    // The header's column 101 holds agency 1234, its digit 5, account 0012345 and its digit 6,
    // matching the configured payee. Column 319 of a detail holds two-digit motives side by side,
    // and amounts are in centavos, so 0000000014800 is 148,00.
    std::vector<std::string> Fixture() {
        return {
            Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA").at(77, "756").at(95, "181226")
                .at(101, "123450012345" "6").at(395, "000001"),
            Detalhe().at(38, "NF-1").at(76, "000345").at(108, "9").at(109, "10181226").at(117, "NF-1")
                .at(147, "150127").at(153, "0000000015000").at(319, "0000000000").at(395, "000002"),
            Detalhe().at(76, "000346").at(109, "27181226").at(147, "000000").at(319, "0000000000").at(395, "000003"),
            Detalhe().at(76, "000347").at(109, "06181226").at(254, "0000000014800").at(296, "201226")
                .at(319, "0000000000").at(395, "000004"),
            Linha(400).at(1, "9").at(395, "000005"),
        };
    }
    // The file name is set before reading because the notes on unread lines quote it.
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "bradescosicoob.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(BradescoSicoobRetorno, ReadsTitlesAndMotives) {
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "000345");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoBaixadoInstAgencia);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);  // a "00" after the first records nothing
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "00-Baixa Comandada");
    const TOrviTitulo& rejeitada = b.ListadeBoletos()[1];
    // The text for motive 00 depends on the occurrence: "Baixa Comandada" under 10 in the first
    // title, "Sem Motivo" under 27 here.
    EXPECT_EQ(rejeitada.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(rejeitada.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(rejeitada.Vencimento(), 0);
    const TOrviTitulo& pago = b.ListadeBoletos()[2];
    EXPECT_EQ(pago.ValorRecebido, Money("148,00"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 20));
    EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação normal");
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");  // LeCedenteRetorno off: as configured
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA");
}

TEST_F(BradescoSicoobRetorno, RefusedFilesLeaveTheTitles) {
    Ler(Fixture());
    std::vector<std::string> motivo = Fixture();
    // std::string counts from 0, so position 320 is column 321, the second motive of the second
    // detail.
    motivo[2].replace(320, 2, "X1");
    std::vector<std::string> conta = Fixture();
    conta[0].replace(105, 7, "0099999");
    const struct {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    } casos[] = {
        {"another account", conta, "Agencia: 1234 \\ Conta: 0099999 do arquivo não correspondem aos dados do Cedente!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // The three titles of the first read must survive the refusal, so the account has to be
        // checked before the list is replaced.
        EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    }
    // A motive that is not a number leaves its detail out, named; the others are read.
    Ler(motivo);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: bradescosicoob.ret: linha 3: motivo \"X1\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
}

TEST_F(BradescoSicoob, CodeTables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    // The two directions are not inverses: code 99 reads as a refused record, while that type is
    // written back as 03.
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRegistroRecusado), "03");
    EXPECT_EQ(l.CodOcorrenciaToTipo(25), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              "70-Transferencia para desconto nao permitido para a carteira");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), "Agencia\\Conta\\Digito invalido");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), "05 - Outros Motivos");
}

}  // namespace
}  // namespace boleto
