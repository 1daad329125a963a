// Sisprime (084, also Uniprime Norte PR): nosso número digit with "P",
// printed fields and bar code, the CNAB 400 remittance with its 5-55 day
// rule, the reader and the code tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sisprime/bancosisprime.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Shared fixture: a bank set to Sisprime, a beneficiary and helpers that add titles and write the
// remittance. GoogleTest builds a fresh one for each TEST_F, so titles and layout settings never
// carry over between tests, only between steps of the same test.
class Sisprime : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSisprime);
        Conta conta;
        // The return file fixture repeats this number, zero-padded to twenty digits, as its
        // company code. Change one without the other and the default return file is refused as
        // belonging to another company.
        conta.convenio = "998877";
        Beneficiario(b, conta);
    }
    // Adds a title to b with portfolio 09, value 150,00 and due date 15/01/2027; only the document
    // and the number vary. The expected fields below depend on these constants.
    TOrviTitulo& Novo(const char* documento, const char* nosso) {
        return Titulo(b, "09", documento, nosso, "150,00", EncodeDate(2027, 1, 15));
    }
    // Writes all titles currently in b as a CNAB 400 file. The 42 is the file number that the
    // header test finds as 0000042 after "MX". An exception from the writer passes through and the
    // local stream is lost with it, so the refusal test drives the writer itself.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(42, out);
        return out.str();
    }
    // The header is expected to carry 191226 and a second generation must equal the first, so the
    // date may not move between runs. Declared before b, it is constructed first and destroyed
    // last.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sisprime, DigitPrintedFieldsAndBarCode) {
    struct Caso {
        const char* nosso;
        const char* digito;
    };
    // 09 + the number, weights 2..7 from the right: 101 sums 69, remainder 3 gives 8; 1 gives "P", 0 gives "0".
    for (const Caso& c : {Caso{"101", "8"}, Caso{"100", "P"}, Caso{"105", "0"}}) {
        // 100 sums 67, remainder 1, hence "P"; 105 sums 77, remainder 0, hence "0". In both cases
        // 11 minus the remainder would give two digits, which do not fit the single position.
        TOrviTitulo& t = Novo("NF-1", c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Sisprime ") + c.nosso);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(0, 4), "0849");
        // The last 25 digits are branch 1234, portfolio 09, the number in eleven digits, account
        // 0012345 and a closing 0. The nosso número digit is not among them, so "P" never reaches
        // the numeric bar code.
        EXPECT_EQ(barras.substr(19), "1234" "09" "00000000" + std::string(c.nosso) + "0012345" "0");
    }
    // The loop added three titles; index 0 is the one numbered 101, whose digit is 8.
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000101-8");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
    // Uniprime Norte PR is the same layout.
    TOrviBoleto u;
    u.Banco().SetTipoCobranca(cobUniprimeNortePR);
    EXPECT_NE(dynamic_cast<TOrviBancoSisprime*>(&u.Banco().BancoClass()), nullptr);
}

TEST_F(Sisprime, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "101");
    t1.SetTipoDiasProtesto(diUteis);
    t1.SetDiasDeProtesto(10);  // 29/01/2027, ten working days after the 15th
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.05;
    t1.Mensagem() = {"Linha um", "Linha dois", "Linha tres"};
    t1.Sacado().Pessoa = pFisica;
    TOrviTitulo& t2 = Novo("NF-2", "102");
    t2.Instrucao1() = "05";  // not in the table: sent as 0
    t2.EspecieDoc = "XY";
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    // Header, main detail of NF-1, its message record, detail of NF-2 and trailer. NF-2 has no
    // messages and so gets no record of type 2, which is why its detail is l[3].
    ASSERT_EQ(l.size(), 5u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1));
    EXPECT_EQ(Campo(l[0], 27, 50), "00000000000000004567PADARIA ESTRELA LTDA          ");
    EXPECT_EQ(Campo(l[0], 77, 41), "084SISPRIME       191226        MX0000042");
    const std::string& d1 = l[1];
    EXPECT_EQ(Campo(d1, 21, 17), "0009012340012345" "6");
    // Read from column 63: bank 084, fine flag 2, the 2% fine as 0200, the number in eleven
    // digits, then its digit 8.
    EXPECT_EQ(Campo(d1, 63, 20), "0842020000000000101" "8");
    EXPECT_EQ(Campo(d1, 93, 1), "2");
    EXPECT_EQ(Campo(d1, 148, 3), "01N");
    // 02 marks protest in working days and 10 is their count; the late interest of 0,05 follows in
    // cents, thirteen digits wide.
    EXPECT_EQ(Campo(d1, 157, 17), "0210" "0000000000005");
    EXPECT_EQ(Campo(d1, 219, 16), "0100052998224725");
    EXPECT_EQ(Campo(d1, 275, 40), "RUA DAS FLORES 10 APTO 2                ");
    EXPECT_EQ(Campo(d1, 327, 8), "59000000");
    EXPECT_EQ(Campo(l[2], 1, 1), "2");
    // Message blocks are 80 columns wide and start at column 2, so the fourth one begins at 2 + 3
    // * 80 = 242.
    EXPECT_EQ(Campo(l[2], 242, 80), std::string(80, ' '));  // three lines: the fourth block blank
    EXPECT_EQ(Campo(l[3], 148, 2), "XY");
    // An instruction that is set but unknown gives 0000, unlike a title with no instruction and no
    // days, which gives 0300 in the protest test.
    EXPECT_EQ(Campo(l[3], 157, 4), "0000");
    EXPECT_EQ(Campo(l[4], 1, 1), "9");
    ExpectGolden(arquivo, "sisprime_remessa400.rem");
    // Writing must leave the titles as they were: the unknown instruction is still there, and
    // generating again yields the same bytes.
    EXPECT_EQ(t2.Instrucao1(), "05");
    EXPECT_EQ(Gerar(), arquivo);
}

TEST_F(Sisprime, ProtestDaysOutsideFiveToFiftyFiveAreRefused) {
    struct Caso {
        const char* nome;
        TOrviTipoDiasIntrucao tipo;
        int dias;
        bool negativar;
        const char* campo;  // 157-160, empty when refused
    };
    // Both limits are inclusive and hold for protest and negativation alike. The accepted field is
    // a two-digit instruction followed by two digits of days: 01 for calendar days, 07 for
    // negativation, 03 with 00 when nothing is asked.
    const Caso casos[] = {
        {"4 working days", diUteis, 4, false, ""},
        {"56 calendar days", diCorridos, 56, false, ""},
        {"5 calendar days", diCorridos, 5, false, "0105"},
        {"55 calendar days", diCorridos, 55, false, "0155"},
        {"negativation of 3 days", diCorridos, 3, true, ""},
        {"negativation of 30 days", diCorridos, 30, true, "0730"},
        {"nothing", diCorridos, 0, false, "0300"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs a file with a single title, because the check reads line index 1 and an
        // earlier refused title would stop the later files too.
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo("NF-1", "101");
        if (c.negativar) {
            t.SetDiasDeNegativacao(c.dias);
        } else {
            t.SetTipoDiasProtesto(c.tipo);
            t.SetDiasDeProtesto(c.dias);
        }
        if (*c.campo) {
            EXPECT_EQ(Campo(Linhas(Gerar())[1], 157, 4), c.campo);
            continue;
        }
        b.LayoutRemessa = c400;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(42, out);
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
        }
        // The refusal has to come before anything is written, otherwise the caller would be left
        // with a partial file.
        EXPECT_TRUE(out.str().empty());
    }
    // The bank numbers it: eleven zeros and digit "0".
    b.ListadeBoletos().Clear();
    b.Cedente().ResponEmissao = tbBancoEmite;
    Novo("NF-1", "");
    // The digit is a fixed 0 here and not a computed one: 09 with eleven zeros sums 63, remainder
    // 8, which would give 3.
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 71, 12), "000000000000");
}

class SisprimeRetorno : public Sisprime {
protected:
    // Start shared by the detail lines: record type 1, registration type 02 with the CNPJ, then
    // the same 17-column company block the remittance writes at column 21. Positions are counted
    // from 1.
    static Linha Detalhe() {
        Linha l(400);
        l.at(1, "102" "11222333000181").at(21, "0" "009" "01234" "0012345" "6");
        return l;
    }
    // One header, four details and a trailer, each detail covering a different reading path:
    // confirmed with all-zero motives, refused with motives 00 and 48 and no due date, paid with a
    // credit date, and occurrence 19, whose answer is the letter at column 295.
    std::vector<std::string> Fixture(const char* empresa = "00000000000000998877") {
        return {
            Linha(400).at(1, "02RETORNO01COBRANCA").at(27, empresa).at(47, "PADARIA ESTRELA").at(77, "084")
                .at(95, "181226").at(109, "00042").at(380, "201226").at(395, "000001"),
            Detalhe().at(38, "NF-1").at(71, "000000001017")
                .at(109, "02181226").at(117, "NF-1").at(147, "150127").at(153, "0000000015000")
                .at(176, "0000000000250").at(319, "0000000000").at(395, "000002"),
            Detalhe().at(71, "000000001025").at(109, "03181226")
                .at(147, "000000").at(319, "0048").at(395, "000003"),
            Detalhe().at(71, "000000001033").at(109, "06181226")
                .at(254, "0000000014800").at(296, "201226").at(319, "15").at(395, "000004"),
            Detalhe().at(71, "000000001041").at(109, "19181226")
                .at(295, "A").at(395, "000005"),
            Linha(400).at(1, "9").at(395, "000006"),
        };
    }
    // The name set here is the prefix of the error messages checked below; the content itself
    // comes from the stream.
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "sisprime.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(SisprimeRetorno, ReadsTitlesAndMotives) {
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 4);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000101");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    // The ten zeros at column 319 are five motive pairs, yet just one 00 is kept.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "00-Ocorrencia aceita");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "CEP invalido");
    // A due date of 000000 reads as 0, meaning no date, and is not an error.
    EXPECT_EQ(recusado.Vencimento(), 0);
    const TOrviTitulo& pago = b.ListadeBoletos()[2];
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando[0], "15-Titulo pago com cheque");
    EXPECT_EQ(pago.ValorRecebido, Money("148,00"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 20));
    EXPECT_EQ(b.ListadeBoletos()[3].DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 20));
    EXPECT_EQ(b.Cedente().CodigoCedente, "4567");  // LeCedenteRetorno off: as configured
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // With this on, a foreign company code no longer refuses the file: code, name and registration
    // type are taken from it and overwrite the configured beneficiary.
    b.LeCedenteRetorno = true;
    Ler(Fixture("00000000000000000001"));
    EXPECT_EQ(b.Cedente().CodigoCedente, "00000000000000000001");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA");
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
}

TEST_F(SisprimeRetorno, RefusedFilesLeaveTheTitles) {
    Ler(Fixture());
    std::vector<std::string> ocorrencia = Fixture();
    ocorrencia[3].replace(108, 2, "X6");
    std::vector<std::string> motivo = Fixture();
    // Columns 321-322 hold the second motive pair, turning 48 into 4A while the first pair stays
    // readable.
    motivo[2].replace(320, 2, "4A");
    const struct {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    } casos[] = {
        {"another company", Fixture("00000000000000000001"), "Código da Empresa do arquivo inválido"},
        {"header only", {Fixture()[0]}, "sisprime.ret: arquivo de retorno incompleto, sem registros após o header"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // The four titles of the first read survive, so a refused file must be detected before the
        // list is replaced.
        EXPECT_EQ(b.ListadeBoletos().Count(), 4);
    }
    // A detail that cannot be read is left out and named; the others are read.
    const std::pair<std::vector<std::string>, const char*> ilegiveis[] = {
        {ocorrencia, "4: sisprime.ret: linha 4: ocorrência \"X6\" não é numérica"},
        {motivo, "3: sisprime.ret: linha 3: motivo \"4A\" não é numérico"},
    };
    for (const auto& [linhas, nome] : ilegiveis) {
        Ler(linhas);
        EXPECT_EQ(NaoLidas(b), Nomes{nome});
        // Three, not seven: a file that is accepted replaces the earlier titles, and the
        // unreadable detail is missing from its four.
        EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    }
}

TEST_F(Sisprime, CodeTables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(21), toRetornoAcertoControleParticipante);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoAcertoControleParticipante), "21");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirmação Recebimento Instrução Sustação de Protesto");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    // The same bank object answers differently from here on, as the tables follow the layout in
    // force at the time of the call.
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoAcertoControleParticipante), "41");
    // The 240 table is not symmetric: code 20 maps to this type, but the type maps back to 46.
    // Code 48 below does go both ways.
    EXPECT_EQ(l.CodOcorrenciaToTipo(20), toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "46-Instrução para Cancelar Protesto Confirmada");
    EXPECT_EQ(l.CodOcorrenciaToTipo(48), toRemessaTransferenciaCarteira);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRemessaTransferenciaCarteira), "48");
    // 21 is in this list although the 400 layout knows it, which shows that the tables are not
    // merged.
    for (int c : {10, 16, 18, 21, 22, 32, 55, 68, 69, 74}) EXPECT_EQ(l.CodOcorrenciaToTipo(c), toRetornoOutrasOcorrencias) << c;
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // A motive is looked up within its occurrence, so 116 has a text for one type and falls to the
    // generic one for another. That generic text keeps two digits: 116 becomes 11, and 9 becomes
    // 09. The number that opens a table text need not be the motive asked for, as with 77 and
    // "70-".
    const Caso casos[] = {
        {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {toRetornoRegistroConfirmado, 99, "99 - Outros Motivos"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoRegistroConfirmado, 116, "11 - Outros Motivos"},
        {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {toRetornoDebitoTarifas, 13, "13-Tarifa (motivo 13)"},
        {toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

}  // namespace
}  // namespace boleto
