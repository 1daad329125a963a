// Key-value lines, typed encodings, the response parser and card masking.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/tef/tefarquivo.h"
#include "devices/tef/tefmascara.h"
#include "devices/tef/tefresp.h"
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

namespace sys = platform::sys;

// Checks the text layer beneath the clients, from a single typed value up to whole files and
// parsed responses. A value is encoded into a line keyed by identification and sequence, lines are
// held sorted in a TOrviTEFArquivo, and the response parser turns them into properties. Later
// tests cover the totals of pending payments, the masking of card data and the permissions of
// written files. The first test fixes the clock and must release it before it ends.
TEST(TEFArquivo, EncodingsInOneTable) {
    struct Caso {
        const char* nome;
        std::function<void(TOrviTEFLinhaInformacao&)> gravar;
        const char* texto;
    };
    const TDateTime dia = sys::EncodeDate(2024, 12, 31);
    const TDateTime hora = sys::EncodeTime(14, 3, 9);
    // Money is written in hundredths with no separator and at least three digits, so 0.05 becomes
    // "005", and 1234.565 must give 123456, not 123457. Zero money, integers and dates become an
    // empty text, while false is written as "0". The plain time stamp carries no year; the SQL one
    // does. Control and non-ASCII bytes become \x and two upper-case hex digits.
    const std::vector<Caso> casos = {
        {"money 10,50", [](auto& i) { i.SetAsFloat(10.50); }, "1050"},
        {"money 0,05", [](auto& i) { i.SetAsFloat(0.05); }, "005"},
        {"money 0", [](auto& i) { i.SetAsFloat(0); }, ""},
        {"money 1234,565", [](auto& i) { i.SetAsFloat(1234.565); }, "123456"},
        {"integer 42", [](auto& i) { i.SetAsInteger(42); }, "42"},
        {"integer 0", [](auto& i) { i.SetAsInteger(0); }, ""},
        {"date", [&](auto& i) { i.SetAsDate(dia); }, "31122024"},
        {"date 0", [](auto& i) { i.SetAsDate(0); }, ""},
        {"time", [&](auto& i) { i.SetAsTime(hora); }, "140309"},
        {"time stamp", [&](auto& i) { i.SetAsTimeStamp(dia + hora); }, "3112140309"},
        {"SQL time stamp", [&](auto& i) { i.SetAsTimeStampSQL(dia + hora); }, "20241231140309"},
        {"Boolean true", [](auto& i) { i.SetAsBoolean(true); }, "1"},
        {"Boolean false", [](auto& i) { i.SetAsBoolean(false); }, "0"},
        {"bytes", [](auto& i) { i.SetAsBinary(std::string("A\r\n\xE7", 4)); }, "A\\x0D\\x0A\\xE7"},
    };
    for (const auto& c : casos) {
        TOrviTEFLinhaInformacao i;
        c.gravar(i);
        EXPECT_EQ(i.AsString(), c.texto) << c.nome;
    }

    // The ten-digit stamp read below has no year and takes it from the clock: 3112140309 must come
    // out in 2026.
    sys::SetFixedNow(sys::EncodeDateTime(2026, 5, 1, 10, 0, 0));
    struct Leitura {
        const char* texto;
        double valor;
    };
    // With no separator the last two digits are cents, so "1050" and "10,50" are the same amount.
    // Surrounding blanks are ignored and text that is no number reads as 0.
    for (const Leitura& l : std::vector<Leitura>{{"1050", 10.50}, {"10.50", 10.50}, {"10,50", 10.50}, {" 005 ", 0.05},
                                                 {"abc", 0}})
        EXPECT_DOUBLE_EQ(TOrviTEFLinhaInformacao(l.texto).AsFloat(), l.valor) << l.texto;
    EXPECT_EQ(TOrviTEFLinhaInformacao("311224").AsDate(), dia);
    EXPECT_EQ(TOrviTEFLinhaInformacao("31122024").AsDate(), dia);
    // 31 February, like minute 60 on the next line, gives 0 instead of an exception, so callers
    // must treat 0 as no date or time.
    EXPECT_EQ(TOrviTEFLinhaInformacao("310224").AsDate(), 0);
    EXPECT_EQ(TOrviTEFLinhaInformacao("146009").AsTime(), 0);
    EXPECT_EQ(TOrviTEFLinhaInformacao("3112140309").AsTimeStamp(), sys::EncodeDateTime(2026, 12, 31, 14, 3, 9));
    EXPECT_EQ(TOrviTEFLinhaInformacao("20241231140309").AsTimeStampSQL(), dia + hora);
    EXPECT_TRUE(TOrviTEFLinhaInformacao("1").AsBoolean());
    EXPECT_FALSE(TOrviTEFLinhaInformacao("S").AsBoolean());
    EXPECT_EQ(TOrviTEFLinhaInformacao(" 12 ").AsInteger(), 12);
    EXPECT_EQ(TOrviTEFLinhaInformacao("x").AsInteger(), 0);
    // Reading takes hex digits in either case, though writing produces upper case only.
    EXPECT_EQ(TOrviTEFLinhaInformacao("A\\x0d\\x0A\\xE7").AsBinary(), std::string("A\r\n\xE7", 4));
    sys::ClearFixedNow();
}

TEST(TEFArquivo, LineKeysParse) {
    // One object takes all the lines, so each SetLinha must replace what the one before left.
    TOrviTEFLinha l;
    l.SetLinha("029-001 = \"TEXTO\"");
    EXPECT_EQ(l.Identificacao(), 29);
    EXPECT_EQ(l.Sequencia(), 1);
    EXPECT_EQ(l.Chave(), "029-001");
    // The quotes are still part of the value here; the response parser removes them from receipt
    // lines.
    EXPECT_EQ(l.Informacao().AsString(), "\"TEXTO\"");
    // The fourth character sits where the hyphen belongs and is skipped, whatever it is here: 029,
    // then 0, then 001.
    l.SetLinha("0290001 = x");
    EXPECT_EQ(l.Identificacao(), 29);
    EXPECT_EQ(l.Sequencia(), 1);
    // A four-digit identification moves the hyphen one place, so the key cannot be cut at a fixed
    // column.
    l.SetLinha("1234-001 = y");
    EXPECT_EQ(l.Identificacao(), 1234);
    EXPECT_EQ(l.Sequencia(), 1);
    l.SetLinha("030-000 =");
    EXPECT_EQ(l.Identificacao(), 30);
    EXPECT_EQ(l.Informacao().AsString(), "");
    l.SetLinha("sem separador");
    EXPECT_EQ(l.Identificacao(), 0);
    EXPECT_EQ(FormatarChave(1234, 1), "1234-001");
}

TEST(TEFArquivo, FileSortedCrLfSingleByteWithTrailer) {
    sys::TempFolder pasta("tefarq");
    TOrviTEFDReq req;
    // Fields are set out of order on purpose, and the amount twice: the later 0.05 replaces the
    // 10.50 on the same line instead of adding another. Only the digits of "V-123" are written.
    req.SetValorTotal(10.50);
    req.SetHeader("CRT");
    req.SetID(7);
    req.SetDocumentoVinculado("V-123");
    // A currency of zero must still produce a line, although SetAsInteger turns zero into an empty
    // text.
    req.SetMoeda(0);
    req.GravaInformacao(716, 0, "Ação Comércio");
    req.GravaInformacao(999, 999, "0");
    req.SetValorTotal(0.05);
    req.GravaInformacao(1234, 1, "largo");
    req.SetNSU("  ");  // empty after trimming: no line
    const std::string arq = pasta.File("intpos.001");
    req.Conteudo().GravarArquivo(arq, true);
    const std::string bytes = teste::LerTexto(arq);
    // Keys sort as text, not as numbers, so 1234-001 comes before 716-000. Accented letters leave
    // as one byte each, E7 for the c with cedilla.
    EXPECT_EQ(bytes,
              "000-000 = CRT\r\n001-000 = 7\r\n002-000 = 123\r\n003-000 = 005\r\n004-000 = 0\r\n"
              "1234-001 = largo\r\n716-000 = A\xE7\xE3o Com\xE9rcio\r\n999-999 = 0\r\n");

    // Lines arriving unsorted are held and written back sorted.
    TOrviTEFArquivo a;
    a.CarregarTexto("999-999 = 0\n003-000 = 1050\n000-000 = CRT\n");
    EXPECT_EQ(a.Texto(), "000-000 = CRT\r\n003-000 = 1050\r\n999-999 = 0\r\n");
    // Saving an empty value removes the line, and AchaLinha then returns -1.
    a.GravaInformacao(3, 0, "");
    EXPECT_EQ(a.AchaLinha(3, 0), -1);

    TOrviTEFArquivo lido;
    lido.LeArquivo(arq);
    EXPECT_EQ(lido.LeInformacao(716).AsString(), "Ação Comércio");
    // EXPECT_THROW checks only the type, so the inner handler compares the message and throws
    // again for the outer check to see.
    EXPECT_THROW(
        {
            try {
                lido.LeArquivo(pasta.File("nada.001"));
            } catch (const EOrviTEFArquivo& e) {
                EXPECT_EQ(std::string(e.what()), "Arquivo: " + pasta.File("nada.001") + " não encontrado");
                throw;
            }
        },
        EOrviTEFArquivo);
}

// Loading only fills Conteudo; the properties have their values after ConteudoToProperty.
TOrviTEFDRespTXT Parse(const std::string& texto) {
    TOrviTEFDRespTXT r;
    r.Conteudo.CarregarTexto(texto);
    r.ConteudoToProperty();
    return r;
}

TEST(TEFArquivo, ResponseParser) {
    auto r = Parse(
        "000-000 = CRT\n001-000 = 5\n003-000 = 1050\n009-000 = 0\n010-000 = REDE\n010-003 = 01\n011-000 = 40\n"
        "012-000 = 999\n017-000 = 0\n022-000 = 18122026\n023-000 = 140309\n028-000 = 3\n029-001 = \"L1\"\n"
        "029-002 = L2\n029-003 = \"L3\"\n029-004 = \"  V2 \"  \n029-005 = x\n132-000 = 02\n565-010 = XX0512345678\n"
        "899-002 = 03\n899-003 = 2\n899-001 = s\n999-999 = 0\n");
    EXPECT_EQ(r.Header, "CRT");
    EXPECT_EQ(r.ID, 5);
    EXPECT_DOUBLE_EQ(r.ValorTotal, 10.50);
    EXPECT_TRUE(r.TransacaoAprovada());
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.CodigoBandeiraPadrao, "02");  // 132 comes after 010-003
    EXPECT_TRUE(r.Debito);
    EXPECT_EQ(r.TipoOperacao, opParcelado);
    EXPECT_EQ(r.ParceladoPor, parcADM);
    // Joins the date in 022 with the time in 023.
    EXPECT_EQ(r.DataHoraTransacaoComprovante, sys::EncodeDateTime(2026, 12, 18, 14, 3, 9));
    // Field 028 says 3, so the first three lines of 029 form the first copy and the rest the
    // second. Surrounding quotes and blanks after them go, but blanks inside the quotes stay, as
    // in "  V2 ".
    EXPECT_EQ(r.ImagemComprovante1aVia, (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"  V2 ", "x"}));
    EXPECT_TRUE(r.Confirmar);
    // After two leading characters comes a two-digit length: in XX0512345678 the 05 takes 12345
    // and leaves 678 out.
    EXPECT_EQ(r.DocumentoPessoa, "12345");
    EXPECT_EQ(r.IndiceFPG_ECF(), "03");
    EXPECT_EQ(r.OrdemPagamento(), 2);
    EXPECT_TRUE(r.CNFEnviado());
    EXPECT_TRUE(r.TrailerOk());

    // No lines remain after the three of the first copy, so the second repeats the first.
    auto so3 = Parse("028-000 = 3\n029-001 = a\n029-002 = b\n029-003 = c\n");
    EXPECT_EQ(so3.ImagemComprovante2aVia, so3.ImagemComprovante1aVia);

    // An empty status is a refusal, so a blank field cannot pass for the zero that approves.
    for (const char* s : {"0", " 0 ", "p1"}) EXPECT_TRUE(Parse(std::string("009-000 = ") + s + "\n").TransacaoAprovada()) << s;
    for (const char* s : {"", "FF"}) EXPECT_FALSE(Parse(std::string("009-000 = ") + s + "\n").TransacaoAprovada()) << s;

    TOrviTEFResp p;
    // The BIN is the run of digits before the first other character, here four. A number starting
    // with letters therefore has none.
    p.SetPAN("1234********5678");
    EXPECT_EQ(p.BIN, "1234");
    EXPECT_EQ(p.NFCeSAT.UltimosQuatroDigitos, "5678");
    TOrviTEFResp letras;
    letras.SetPAN("AB12345678");
    EXPECT_EQ(letras.BIN, "");
}

TEST(TEFArquivo, SaldoRestanteAndTotals) {
    TOrviTEFDRespostasPendentes p;
    p.SaldoAPagar = 100;
    auto r = std::make_unique<TOrviTEFDResp>();
    r->ValorTotal = 60;
    r->Saque = 10;
    r->Desconto = 5;
    // The list takes ownership and leaves r null, so every field must be set before this call.
    p.Add(std::move(r));
    auto registrada = std::make_unique<TOrviTEFDResp>();
    registrada->ValorTotal = 30;
    // A payment order marks it as already registered, which takes it out of the remaining balance
    // but not out of the total paid.
    registrada->SetOrdemPagamento(1);
    p.Add(std::move(registrada));
    // The remaining balance is 100 - (60 - 10 + 5) = 45: the withdrawal is money handed back, and
    // the discount lowers what is due. The total paid is 60 - 10 + 30 = 80, and the discount total
    // comes out negative.
    EXPECT_DOUBLE_EQ(p.SaldoRestante(), 45);
    EXPECT_DOUBLE_EQ(p.TotalPago(), 80);
    EXPECT_DOUBLE_EQ(p.TotalDesconto(), -5);
}

TEST(TEFArquivo, CardNumbersAreMasked) {
    // The first six and last four digits stay. Blanks between groups keep their place and do not
    // count as digits.
    EXPECT_EQ(MascararNumerosCartao("CARTAO 4111111111111111 OK"), "CARTAO 411111******1111 OK");
    EXPECT_EQ(MascararNumerosCartao("4111 1111 1111 1111"), "4111 11** **** 1111");
    EXPECT_EQ(MascararNumerosCartao("NSU 1234567890123"), "NSU 1234567890123");  // fails the check digit
    EXPECT_EQ(MascararLinha("300-002 = FULANO"), "300-002 = ***");
    // Lines out of the layout, as a malformed answer holds them.
    for (const char* malformada : {"741-000=FULANO DE TAL", "741-000  = FULANO DE TAL", "  741-000 = FULANO DE TAL",
                                   "741-000:FULANO DE TAL", "741-000\tFULANO DE TAL"})
        EXPECT_EQ(MascararLinha(malformada), "741-000 = ***") << malformada;
    EXPECT_EQ(MascararLinha("300-001=1228"), "300-001 = ***");
    EXPECT_EQ(MascararLinha("740-000=4111111111111111"), "740-000=411111******1111");
    // These fourteen digits have a Luhn sum of 28, not a multiple of ten, so they are left
    // readable.
    EXPECT_EQ(MascararLinha("010-001 = 01027058000191"), "010-001 = 01027058000191");
    // The escape before the number must survive, and the six digits kept start after it.
    EXPECT_EQ(MascararLinha("121-000 = A\\x0D\\x0A4111111111111111"), "121-000 = A\\x0D\\x0A411111******1111");
    EXPECT_EQ(MascararTexto("a 4111111111111111\r\n741-000 = NOME\r\n"), "a 411111******1111\r\n741-000 = ***\r\n");
    // Named keys of a socket client's answer, whatever the line's shape.
    const struct {
        const char* linha;
        const char* mascarada;
    } nomeadas[] = {
        {"titular : FULANO DE TAL", "titular = ***"},
        {"titular:FULANO DE TAL", "titular = ***"},
        {"\"transacao_cartao_titular\" = \"FULANO DE TAL\"", "transacao_cartao_titular = ***"},
        {"  TITULAR\tFULANO DE TAL", "titular = ***"},
        {"transacao_cartao_validade : 12/29", "transacao_cartao_validade = ***"},
        {"portador=FULANO", "portador = ***"},
        {"transacao_nsu : 123456", "transacao_nsu : 123456"},
    };
    // A sensitive key comes back in lower case, without quotes or padding, followed by " = ***".
    // Any other key, such as transacao_nsu, returns its line unchanged.
    for (const auto& c : nomeadas) EXPECT_EQ(MascararLinha(c.linha), c.mascarada) << c.linha;
}

TEST(TEFArquivo, PrivateFilesAndDeletion) {
    sys::TempFolder pasta("tefarq");
    TOrviTEFArquivo a;
    a.GravaInformacao(0, 0, "CRT");
    a.GravarArquivo(pasta.File("b.tef"), true, true);
    struct stat st {};
    // Fatal on failure, because st would hold no real mode to compare.
    ASSERT_EQ(stat(pasta.File("b.tef").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Deleting a missing file or an empty name must pass quietly, so callers need no check of
    // their own first.
    EXPECT_NO_THROW(ApagarArquivoTEF(pasta.File("nao-existe")));
    EXPECT_NO_THROW(ApagarArquivoTEF(""));
    ApagarArquivoTEF(pasta.File("b.tef"));
    EXPECT_FALSE(sys::FileExists(pasta.File("b.tef")));
}

}  // namespace
}  // namespace devices::tef
