// The layout factory: every kind gives its class, the identity values of the
// cooperative and regional layouts, and the selector's behaviour on a change.
#include <typeinfo>

#include <gtest/gtest.h>

#include "boleto/bancos.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "fixtures.h"

namespace boleto {
namespace {

// Checks the layout that the bank selector builds for each collection kind, first against a table
// written out by hand here and then against the library's own table, so that a wrong value in the
// latter can't confirm itself. Each test creates its own TOrviBoleto, drives Banco() through
// SetTipoCobranca and reads values back from the selector or from the layout behind BancoClass().
// Later tests cover what a change of kind keeps, drops and announces. The last one composes a
// Banestes key and works out its check digits again.
struct Kind {
    TOrviTipoCobranca tipo;
    const char* classe;
    // The digit is an int and not a character because it can be 10, as in the Sicredi and Uniprime
    // rows.
    int numero, digito;
    const char* nome;
    int nossoNum, agencia, conta, carteira;
    int versaoArquivo, versaoLote;
    const char* mora;
    // Nonzero in the rows where a second bank stands beside numero, as 422 with 237 for
    // cobSafraBradesco; otherwise 0.
    int correspondente;
};

// Identity values of the cooperative and regional layouts (and the widths the
// major banks are built with).
const Kind kKinds[] = {
    {cobNenhum, "TOrviBancoClass", 0, 0, "Não definido", 10, 4, 10, 0, 0, 0, "12", 0},
    {cobBancoDoBrasil, "TOrviBancoBrasil", 1, 9, "Banco do Brasil", 0, 4, 12, 2, 0, 0, "123", 0},
    {cobSantander, "TOrviBancoSantander", 33, 7, "BANCO SANTANDER", 12, 4, 11, 3, 40, 30, "123456", 0},
    {cobCaixaEconomica, "TOrviCaixaEconomica", 104, 0, "Caixa Economica Federal", 15, 5, 10, 2, 50, 30, "123", 0},
    {cobCaixaSicob, "TOrviCaixaEconomicaSICOB", 104, 0, "Caixa Economica Federal", 0, 5, 8, 0, 0, 0, "12", 0},
    {cobBradesco, "TOrviBancoBradesco", 237, 2, "BRADESCO", 11, 4, 7, 2, 84, 42, "123", 0},
    {cobItau, "TOrviBancoItau", 341, 7, "BANCO ITAU SA", 8, 4, 5, 3, 40, 30, "123590919305", 0},
    {cobBancoMercantil, "TOrviBancoMercantil", 389, 1, "Banco Mercantil", 6, 4, 10, 2, 0, 0, "12", 0},
    {cobSicred, "TOrviBancoSicredi", 748, 10, "Sicredi", 5, 4, 5, 1, 81, 40, "AB0123", 0},
    {cobBancoob, "TOrviBancoSicoob", 756, 0, "SICOOB", 9, 4, 12, 1, 81, 40, "0123", 0},
    {cobBanrisul, "TOrviBanrisul", 41, 8, "Banrisul", 8, 4, 12, 1, 40, 20, "0123", 0},
    {cobBanestes, "TOrviBancoBanestes", 21, 3, "Banestes", 8, 3, 11, 2, 40, 40, "01239", 0},
    {cobHSBC, "TOrviBancoHSBC", 399, 9, "HSBC", 13, 4, 5, 3, 0, 0, "12", 0},
    {cobBancoDoNordeste, "TOrviBancoNordeste", 4, 3, "Banco do Nordeste", 7, 4, 7, 2, 0, 0, "12", 0},
    {cobBRB, "TOrviBancoBRB", 70, 1, "BRB", 12, 3, 6, 3, 75, 0, "12", 0},
    {cobBicBanco, "TOrviBancoBic", 237, 2, "Bradesco", 6, 4, 7, 2, 0, 0, "12", 0},
    {cobBradescoSICOOB, "TOrviBancoBradescoSICOOB", 237, 2, "Bradesco", 6, 4, 7, 2, 0, 0, "12", 756},
    {cobBancoSafra, "TOrviBancoSafra", 422, 7, "Banco Safra", 9, 5, 8, 1, 87, 45, "12", 0},
    {cobSafraBradesco, "TOrviBancoSafraBradesco", 237, 2, "Banco Safra", 9, 4, 7, 2, 0, 0, "12", 422},
    {cobBancoCECRED, "TOrviBancoAilos", 85, 0, "AILOS", 17, 4, 8, 2, 87, 45, "12", 0},
    {cobBancoDaAmazonia, "TOrviBancoAmazonia", 3, 5, "Banco da Amazônia", 16, 3, 7, 3, 0, 0, "123", 0},
    {cobBancoDoBrasilSICOOB, "TOrviBancoBrasilSICOOB", 1, 9, "Banco do Brasil", 7, 4, 8, 2, 0, 0, "12", 756},
    {cobUniprime, "TOrviBancoUniprime", 99, 10, "Uniprime", 11, 4, 7, 2, 0, 0, "12", 0},
    {cobUnicredRS, "TOrviBancoUnicredRS", 91, 4, "UNICRED", 10, 4, 7, 3, 0, 0, "12", 0},
    {cobBanese, "TOrviBancoBanese", 47, 7, "Banese", 9, 2, 9, 2, 0, 0, "12", 0},
    {cobCrediSIS, "TOrviBancoCredisis", 97, 3, "CrediSIS", 6, 4, 12, 2, 0, 0, "123", 0},
    {cobUnicredES, "TOrviBancoUnicredES", 136, 8, "UNICRED DO BRASIL", 10, 4, 10, 2, 85, 44, "125", 0},
    {cobBancoCresolSCRS, "TOrviBancoCresolSCRS", 237, 2, "Bradesco", 11, 5, 7, 2, 0, 0, "12", 133},
    {cobCitiBank, "TOrviBancoCitiBank", 745, 5, "CITIBANK", 11, 5, 12, 3, 0, 0, "12", 0},
    {cobBancoABCBrasil, "TOrviBancoABCBrasil", 246, 2, "ABC Brasil", 10, 4, 8, 3, 0, 0, "12", 0},
    {cobDaycoval, "TOrviBancoDaycoval", 707, 2, "Banco Daycoval", 10, 4, 7, 3, 0, 0, "12", 0},
    {cobUniprimeNortePR, "TOrviBancoSisprime", 84, 1, "SISPRIME", 11, 4, 7, 2, 0, 0, "12", 0},
    {cobBancoPine, "TOrviBancoPine", 643, 2, "Pine", 10, 4, 6, 3, 0, 0, "12", 0},
    {cobBancoPineBradesco, "TOrviBancoPineBradesco", 237, 2, "Bradesco", 11, 4, 6, 2, 0, 0, "12", 643},
    {cobUnicredSC, "TOrviBancoUnicredSC", 237, 2, "BRADESCO", 11, 4, 7, 3, 0, 0, "12", 0},
    {cobBancoAlfa, "TOrviBancoAlfa", 25, 2, "BANCO ALFA S.A.", 11, 5, 7, 2, 0, 0, "12", 0},
    {cobBancoDoBrasilAPI, "TOrviBancoBrasil", 1, 9, "Banco do Brasil", 0, 4, 12, 2, 0, 0, "123", 0},
    {cobBancoDoBrasilWS, "TOrviBancoBrasil", 1, 9, "Banco do Brasil", 0, 4, 12, 2, 0, 0, "123", 0},
    {cobBancoCresol, "TOrviBancoCresol", 133, 3, "Cresol", 11, 5, 7, 2, 84, 42, "012", 0},
    {cobMoneyPlus, "TOrviBancoBradescoMoneyPlus", 274, 7, "MONEYPLUS", 11, 4, 7, 2, 84, 42, "12", 0},
    {cobBancoC6, "TOrviBancoC6", 336, 0, "C6BANK", 10, 4, 11, 2, 22, 0, "01", 0},
    {cobBancoRendimento, "TOrviBancoRendimento", 633, 2, "RENDIMENTO", 11, 4, 7, 2, 0, 0, "12", 0},
    {cobBancoInter, "TOrviBancoInter", 77, 9, "INTER", 11, 4, 9, 3, 0, 0, "012", 0},
    {cobBancoSofisaSantander, "TOrviBancoSofisaSantander", 33, 7, "Banco Sofisa", 12, 4, 10, 4, 0, 0, "12", 637},
    {cobBS2, "TOrviBancoBS2", 218, 6, "Banco Bs2", 11, 4, 8, 2, 1, 0, "012", 0},
    {cobPenseBankAPI, "TOrviBancoPenseBank", 1, 9, "Pense Bank", 0, 4, 12, 2, 0, 0, "0123", 0},
    {cobBTGPactual, "TOrviBancoBTGPactual", 208, 1, "BTG Pactual", 11, 4, 7, 2, 103, 60, "12", 0},
    {cobBancoOriginal, "TOrviBancoOriginal", 212, 7, "ORIGINAL", 10, 4, 7, 3, 0, 0, "12", 0},
    {cobBancoVotorantim, "TOrviBancoVotorantim", 655, 6, "Banco Votorantim", 10, 5, 10, 3, 87, 45, "12", 0},
    {cobBancoPefisa, "TOrviBancoPefisa", 174, 0, "PEFISA", 10, 4, 12, 2, 22, 0, "12", 0},
    {cobBancoFibra, "TOrviBancoFibra", 224, 0, "FIBRA", 10, 4, 9, 3, 22, 0, "12", 0},
    {cobBancoSofisaItau, "TOrviBancoSofisaItau", 341, 7, "BANCO SOFISA SA", 8, 4, 5, 3, 40, 30, "123590919305", 637},
    {cobBancoIndustrialBrasil, "TOrviBancoIndustrialBrasil", 604, 1, "BCO INDUSTRIAL", 10, 4, 7, 3, 0, 0, "12", 0},
    {cobBancoAthenaBradesco, "TOrviBancoAthenaBradesco", 237, 2, "BRADESCO", 11, 4, 7, 2, 84, 42, "123", 0},
    {cobBancoQITechSCD, "TOrviBancoQITechSCD", 329, 2, "QI SCD", 11, 4, 7, 2, 84, 42, "123", 0},
    {cobBancoUY3, "TOrviBancoUY3", 457, 2, "UY3", 11, 4, 7, 2, 84, 42, "123", 0},
    {cobBancoBocomBBM, "TOrviBancoBocomBBM", 237, 2, "BRADESCO", 11, 4, 7, 2, 84, 42, "123", 107},
    {cobBancoSicoob, "TOrviBancoSicoob", 756, 0, "SICOOB", 9, 4, 12, 1, 81, 40, "0123", 0},
    {cobBancoSisprime, "TOrviBancoSisprime", 84, 1, "SISPRIME", 11, 4, 7, 2, 0, 0, "12", 0},
    {cobBancoAilos, "TOrviBancoAilos", 85, 0, "AILOS", 17, 4, 8, 2, 87, 45, "12", 0},
    {cobBancoCora, "TOrviBancoCora", 403, 9, "CORA", 10, 4, 10, 2, 0, 0, "12", 0},
    {cobBancoSulcredi, "TOrviBancoSulcredi", 322, 0, "SULCREDI", 11, 4, 5, 2, 103, 60, "12", 0},
    {cobBancoCredisan, "TOrviBancoCredisan", 89, 2, "CREDISANCED", 7, 4, 7, 1, 0, 0, "2", 0},
    {cobBancoSofisa, "TOrviBancoSofisa", 637, 9, "Banco Sofisa", 10, 4, 10, 3, 0, 0, "12", 0},
    {cobBancoVortx, "TOrviBancoVortx", 310, 0, "VORTX", 11, 4, 9, 3, 0, 0, "012", 0},
    {cobBancoAsaas, "TOrviBancoAsaas", 461, 8, "ASAAS", 9, 4, 7, 2, 0, 0, "12", 0},
};

TEST(Factory, EveryKindGivesItsClassAndIdentity) {
    // A count that differs from the number of rows stops the build, so kKinds[i] below can't leave
    // the table.
    static_assert(std::size(kKinds) == kTipoCobrancaCount);
    for (int i = 0; i < kTipoCobrancaCount; ++i) {
        const Kind& k = kKinds[i];
        // Together with the equal counts this proves that the kinds run from 0 without gap or
        // duplicate; a misplaced row ends the test here.
        ASSERT_EQ(static_cast<int>(k.tipo), i) << "table out of ordinal order at " << i;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(cobBancoAsaas);  // the change must replace the previous layout
        // For the last row this writes Asaas a second time, which keeps the layout, so there the
        // replacement tested is that of the default layout by the write above.
        b.Banco().SetTipoCobranca(k.tipo);
        const TOrviBanco& s = b.Banco();
        // The class name alone doesn't identify the row: TOrviBancoBrasil, for one, serves three
        // kinds.
        SCOPED_TRACE(k.classe);
        EXPECT_STREQ(s.BancoClass().ClassName(), k.classe);
        EXPECT_EQ(s.Numero(), k.numero);
        EXPECT_EQ(s.Digito(), k.digito);
        EXPECT_EQ(s.Nome(), k.nome);
        EXPECT_EQ(s.TamanhoMaximoNossoNum(), k.nossoNum);
        EXPECT_EQ(s.TamanhoAgencia(), k.agencia);
        EXPECT_EQ(s.TamanhoConta(), k.conta);
        EXPECT_EQ(s.TamanhoCarteira(), k.carteira);
        EXPECT_EQ(s.LayoutVersaoArquivo(), k.versaoArquivo);
        EXPECT_EQ(s.LayoutVersaoLote(), k.versaoLote);
        EXPECT_EQ(s.CodigosMoraAceitos(), k.mora);
        EXPECT_EQ(s.NumeroCorrespondente(), k.correspondente);
    }
}

// Every value of a kind's row reaches the layout the factory builds, whatever
// class carries its behaviour (and over the layout it replaces).
TEST(Factory, EveryKindIsBuiltFromItsRow) {
    ASSERT_EQ(TabelaDeBancos().size(), static_cast<std::size_t>(kTipoCobrancaCount));
    for (const TOrviIdentidadeBanco& r : TabelaDeBancos()) {
        TOrviBoleto b;
        // The first kind must differ from the row's own, or the second write would change nothing.
        // BocomBBM brings versions 84 and 42 and correspondente 107, which would show in a row
        // with other values if the new layout kept them.
        b.Banco().SetTipoCobranca(r.tipo == cobBancoBocomBBM ? cobBanrisul : cobBancoBocomBBM);
        b.Banco().SetTipoCobranca(r.tipo);
        TOrviBancoClass& l = b.Banco().BancoClass();
        SCOPED_TRACE(r.nomeClasse);
        // Compares addresses: the lookup must return this very row, so if two rows had the same
        // kind, one of them would fail.
        EXPECT_EQ(&IdentidadeDoBanco(r.tipo), &r);
        EXPECT_STREQ(l.ClassName(), r.nomeClasse);
        EXPECT_EQ(l.Numero(), r.numero);
        EXPECT_EQ(l.Digito(), r.digito);
        EXPECT_EQ(l.Nome(), r.nome);
        EXPECT_EQ(l.TamanhoMaximoNossoNum(), r.nossoNumero);
        EXPECT_EQ(l.TamanhoAgencia(), r.agencia);
        EXPECT_EQ(l.TamanhoConta(), r.conta);
        EXPECT_EQ(l.TamanhoCarteira(), r.carteira);
        EXPECT_EQ(l.TamanhoNumeroDocumento(), r.numeroDocumento);
        EXPECT_EQ(l.LayoutVersaoArquivo(), r.versaoArquivo);
        EXPECT_EQ(l.LayoutVersaoLote(), r.versaoLote);
        EXPECT_EQ(l.CodigosMoraAceitos(), r.moraAceitos);
        EXPECT_EQ(l.CodigosGeracaoAceitos(), r.geracaoAceitos);
        EXPECT_EQ(l.NumeroCorrespondente(), r.correspondente);
        EXPECT_EQ(l.CodParametroMovimento(), r.codParametroMovimento);
        EXPECT_EQ(l.ModuloMultiplicadorInicial(), r.moduloInicial);
        EXPECT_EQ(l.ModuloMultiplicadorFinal(), r.moduloFinal);
        EXPECT_EQ(l.DensidadeGravacao(), r.densidade);
        EXPECT_EQ(l.OrientacoesBanco(), r.orientacao ? TStringList{r.orientacao} : TStringList{});
        // The kinds without behaviour of their own answer as the base; the
        // others keep their class (Bradesco's layout under UY3's identity).
        const bool base = r.classe == TOrviClasseLayout::Base;
        // typeid on a reference to a polymorphic object gives its dynamic type, so a derived class
        // doesn't pass as the base. Comparing with the flag catches a mismatch in either
        // direction.
        EXPECT_EQ(typeid(l) == typeid(TOrviBancoClass), base);
    }
}

// Takes one selector through a chain of kinds, so the values are also checked over the layout left
// by the step before. BancoClass() is asked for again after a change because the object behind it
// is replaced.
TEST(Factory, ConstructorDetailsOfSomeLayouts) {
    TOrviBoleto b;
    TOrviBanco& s = b.Banco();
    s.SetTipoCobranca(cobSicred);
    EXPECT_EQ(s.CodigosGeracaoAceitos(), "023456789");
    s.SetTipoCobranca(cobUnicredES);  // over UnicredRS
    EXPECT_EQ(s.BancoClass().CodParametroMovimento(), "000");
    EXPECT_EQ(s.BancoClass().ModuloMultiplicadorFinal(), 9);
    // Unicred ES and SC differ in both values read here, 000 and 9 against MX and 7, so neither
    // passes on the other's leftovers.
    s.SetTipoCobranca(cobUnicredSC);
    EXPECT_EQ(s.BancoClass().CodParametroMovimento(), "MX");
    EXPECT_EQ(s.BancoClass().ModuloMultiplicadorFinal(), 7);
    s.SetTipoCobranca(cobBTGPactual);
    EXPECT_EQ(s.DensidadeGravacao(), "01600");
    EXPECT_EQ(s.TamanhoNumeroDocumento(), 20);
    s.SetTipoCobranca(cobBancoFibra);
    ASSERT_EQ(s.OrientacoesBanco().size(), 1u);
    EXPECT_EQ(s.OrientacoesBanco()[0], "TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
    s.SetTipoCobranca(cobBanrisul);  // one entry of two lines
    EXPECT_EQ(s.OrientacoesBanco(),
              TStringList{"SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"});
    s.SetTipoCobranca(cobBancoC6);
    EXPECT_EQ(s.BancoClass().ModuloMultiplicadorInicial(), 2);
    s.SetTipoCobranca(cobDaycoval);
    EXPECT_EQ(s.TamanhoNumeroDocumento(), 10);
}

// Writing the current kind again must neither rebuild the layout nor raise the event. The two
// checks back each other up: a rebuilt object could by chance get the freed address, but a second
// event would bring the count to 2.
TEST(Selector, WritingTheSameKindKeepsTheLayout) {
    TOrviBoleto b;
    int avisos = 0;
    b.OnQuandoAlterarBanco = [&](TOrviBanco&) { ++avisos; };
    b.Banco().SetTipoCobranca(cobBancoInter);
    TOrviBancoClass* antes = &b.Banco().BancoClass();
    b.Banco().SetTipoCobranca(cobBancoInter);
    EXPECT_EQ(&b.Banco().BancoClass(), antes);
    EXPECT_EQ(avisos, 1);
}

// The version belongs to the current layout object and not to the selector. The 99 goes into the
// undefined kind's layout and is dropped with it, leaving Cora's own 0, so a caller that overrides
// a layout value must do it after choosing the bank.
TEST(Selector, ValuesWrittenIntoALayoutAreLostOnChange) {
    TOrviBoleto b;
    b.Banco().SetLayoutVersaoArquivo(99);
    b.Banco().SetTipoCobranca(cobBancoCora);
    EXPECT_EQ(b.Banco().LayoutVersaoArquivo(), 0);
}

// Until a text is written, the location is a fixed phrase followed by the current bank's name. A
// written text, less its trailing spaces, takes over and outlives later changes of bank.
TEST(Selector, DefaultLocationFollowsTheBank) {
    TOrviBoleto b;
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    b.Banco().SetTipoCobranca(cobBancoAsaas);
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do ASAAS");
    b.Banco().SetLocalPagamento("Em qualquer banco   ");
    b.Banco().SetTipoCobranca(cobBancoCora);
    EXPECT_EQ(b.Banco().LocalPagamento(), "Em qualquer banco");
}

// Works the check digits out from the key itself instead of comparing with a stored one. The 25
// digits are 8 of nosso número, 11 of account padded with zeros, a 4, the bank number 021 and two
// check digits.
TEST(Banestes, AsbaceKeyHas25DigitsWithItsCheckDigits) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBanestes);
    b.Cedente().SetConta("1234567");
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetNossoNumero("12345678");
    // The cast to a reference throws std::bad_cast when the factory built another class, which
    // fails the test before the key is asked for.
    auto& layout = dynamic_cast<TOrviBancoBanestes&>(b.Banco().BancoClass());
    const std::string key = layout.CalcularCampoASBACE(t);
    ASSERT_EQ(key.size(), 25u);
    EXPECT_EQ(key.substr(0, 23), "12345678" "00001234567" "4" "021");
    int sum = 0, w = 2;
    // Runs from key[23], the first check digit, down to key[0], with the weights starting again at
    // 2 on key[17]. k is signed so that the loop can end below 0.
    for (int k = 23; k >= 0; --k) {
        sum += (key[static_cast<std::size_t>(k)] - '0') * w;
        w = w == 7 ? 2 : w + 1;
    }
    const int r = sum % 11;
    // A remainder of 1 would need 11 - 1 = 10 as the last digit, which doesn't fit one position,
    // so the first check digit must be one that avoids it.
    EXPECT_NE(r, 1);
    EXPECT_EQ(key[24] - '0', r == 0 ? 0 : 11 - r);
    // For this key the modulo 10 sum is 68, so dv1 is 2. With 2 in key[23] the modulo 11 sum is
    // 339, remainder 9, last digit 2. A first digit raised by 1 or 2, wrapping after 9, is
    // accepted too, for keys where dv1 would leave remainder 1.
    const int dv1 = testing::Mod10(key.substr(0, 23));
    EXPECT_TRUE(key[23] - '0' == dv1 || key[23] - '0' == (dv1 + 1) % 10 || key[23] - '0' == (dv1 + 2) % 10);
}

}  // namespace
}  // namespace boleto
