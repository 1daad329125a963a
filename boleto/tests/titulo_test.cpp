// Title and payee writes: widths from the chosen bank, accepted codes,
// rounding and the protest / negativation date pairs.
#include <gtest/gtest.h>

#include <utility>

#include "boleto/boletofc.h"
#include "fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;
using platform::sys::EncodeDate;

struct NossoNumeroCase {
    const char* name;
    const char* input;
    const char* stored;  // nullptr: refused
};

class NossoNumeroWrite : public ::testing::TestWithParam<NossoNumeroCase> {};

TEST_P(NossoNumeroWrite, KeepsDigitsFilledToTheBankWidth) {
    TOrviBoleto b;  // no bank chosen: maximum 10
    TOrviTitulo& t = b.CriarTituloNaLista();
    const auto& c = GetParam();
    if (c.stored) {
        t.SetNossoNumero(c.input);
        EXPECT_EQ(t.NossoNumero(), c.stored);
    } else {
        t.SetNossoNumero("77");
        try {
            t.SetNossoNumero(c.input);
            FAIL() << "accepted " << c.input;
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), "Tamanho Máximo do Nosso Número é: 10");
        }
        EXPECT_EQ(t.NossoNumero(), "0000000077");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NossoNumeroWrite,
                         ::testing::Values(NossoNumeroCase{"Punctuated", "12.345-6", "0000123456"},
                                           NossoNumeroCase{"Full", "1234567890", "1234567890"},
                                           NossoNumeroCase{"Empty", "", "0000000000"},
                                           NossoNumeroCase{"ElevenDigits", "12345678901", nullptr},
                                           NossoNumeroCase{"ElevenWithMask", "1234567890-1", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Titulo, ZeroNossoNumeroReadsTheWebServiceNumber) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetNossoNumero("0");
    EXPECT_EQ(t.NossoNumero(), "0000000000");
    t.RetornoWeb().DadosRet.TituloRet.NossoNumero = "42";
    EXPECT_EQ(t.NossoNumero(), "42");
    // With a maximum width of 0 the empty number is the "n zeros" one.
    b.Banco().SetTamanhoMaximoNossoNum(0);
    t.SetNossoNumero("");
    EXPECT_EQ(t.NossoNumero(), "42");
}

TEST(Titulo, ValorDocumentoRoundsByTheAbntRule) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"10,125", "10,12"}, {"10,135", "10,14"}, {"10,1251", "10,13"}, {"10,1249", "10,12"}, {"-2,675", "-2,68"}};
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    for (const auto& c : cases) {
        t.SetValorDocumento(Money(c.in));
        EXPECT_EQ(t.ValorDocumento(), Money(c.out)) << c.in;
    }
}

TEST(Titulo, CarteiraTakesTheBankWidth) {
    TOrviBoleto b;
    TOrviTitulo& semBanco = b.CriarTituloNaLista();
    semBanco.SetCarteira("109");
    EXPECT_EQ(semBanco.Carteira(), "");  // width 0
    b.Banco().SetTipoCobranca(cobBancoCresol);  // carteira width 2
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("9");
    EXPECT_EQ(t.Carteira(), "09");
    t.SetCarteira("109");
    EXPECT_EQ(t.Carteira(), "109") << "wider than the bank's carteira: kept whole, never cut to another";
    t.SetCarteira("1A");
    EXPECT_EQ(t.Carteira(), "1A");
}

TEST(Titulo, CodigoMoraMustBeAcceptedByTheBank) {
    TOrviBoleto b;  // accepted "12"
    TOrviTitulo& t = b.CriarTituloNaLista();
    EXPECT_THROW(t.SetCodigoMora("A"), EOrviBoleto);
    t.SetCodigoMora("2");
    EXPECT_EQ(t.CodigoMora(), "2");
    t.SetCodigoMora("12");
    try {
        t.SetCodigoMora("");
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Código de Mora/Juros informado não é permitido para este banco!");
    }
    EXPECT_EQ(t.CodigoMora(), "12");
}

TEST(Titulo, CodigoGeracaoOfThreeCharactersPassesWhenTheBankEmits) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobSicred);  // accepted "023456789"
    TOrviTitulo& t = b.CriarTituloNaLista();
    EXPECT_THROW(t.SetCodigoGeracao("999"), EOrviBoleto);
    EXPECT_THROW(t.SetCodigoGeracao("1"), EOrviBoleto);
    t.SetCodigoGeracao("3");
    EXPECT_EQ(t.CodigoGeracao(), "3");
    b.Cedente().ResponEmissao = tbBancoEmite;
    t.SetCodigoGeracao("999");
    EXPECT_EQ(t.CodigoGeracao(), "999");
}

TEST(Titulo, ProtestDaysCountBusinessDays) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetVencimento(EncodeDate(2026, 12, 18));  // a Friday
    t.SetTipoDiasProtesto(diUteis);
    t.SetDiasDeProtesto(5);
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2026, 12, 25));
    t.SetDataProtesto(EncodeDate(2026, 12, 26));  // Saturday -> Monday
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2026, 12, 28));
    EXPECT_EQ(t.DiasDeProtesto(), 6);
    t.SetTipoDiasNegativacao(diCorridos);
    t.SetDiasDeNegativacao(10);
    EXPECT_EQ(t.DataNegativacao(), EncodeDate(2026, 12, 28));
    t.SetVencimento(EncodeDate(2026, 12, 21));  // dates stay, counts follow
    EXPECT_EQ(t.DiasDeNegativacao(), 7);
    EXPECT_EQ(t.DiasDeProtesto(), 5);
}

TEST(Titulo, ParcelaIsCheckedOnlyWithACarnetPrinter) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetTotalParcelas(2);
    t.SetParcela(3);
    EXPECT_EQ(t.Parcela(), 3);
    TOrviBoletoFCClass fc;
    fc.LayOut = lCarne;
    b.SetOrviBoletoFC(&fc);
    t.SetParcela(1);
    try {
        t.SetParcela(3);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    }
    t.SetParcela(2);
    try {
        t.SetTotalParcelas(1);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    }
}

TEST(Titulo, QrCodeFallsBackToTheWebServiceReturn) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.RetornoWeb().DadosRet.TituloRet.EMV = "000201";
    t.RetornoWeb().DadosRet.TituloRet.TxId = "abc";
    EXPECT_EQ(t.QrCode().emv, "000201");
    EXPECT_EQ(t.QrCode().txId, "abc");
}

// The payer is made on first write; a const title without one reads an empty
// payer that no other title shares writes with.
TEST(Titulo, PayerReadsEmptyUntilWrittenAndIsKeptPerTitle) {
    TOrviBoleto b;
    TOrviTitulo& t1 = b.CriarTituloNaLista();
    TOrviTitulo& t2 = b.CriarTituloNaLista();
    const TOrviTitulo& c1 = t1;
    EXPECT_EQ(c1.Sacado().NomeSacado, "");
    EXPECT_EQ(c1.Sacado().Pessoa, pFisica);
    t1.Sacado().NomeSacado = "Maria";
    t1.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora Sol";
    EXPECT_EQ(c1.Sacado().NomeSacado, "Maria");
    EXPECT_EQ(c1.Sacado().Avalista(), "Distribuidora Sol");
    EXPECT_EQ(std::as_const(t2).Sacado().NomeSacado, "");
    EXPECT_EQ(t2.Sacado().NomeSacado, "");
}

// A return's payer kept in its small block reads back exactly as given: the
// blanks that pad a name (kept as a count), inner and leading blanks, a blank name.
TEST(Titulo, AReturnsPayerReadsBackAsGiven) {
    TOrviBoleto b;
    const struct {
        TOrviPessoa pessoa;
        const char* documento;
        const char* nome;
    } casos[] = {{pJuridica, "11222333000181", "PADARIA  ESTRELA                        "},
                 {pFisica, "", "                                        "},
                 {pOutras, "123", "  MARIA\t "},
                 {pFisica, "12345678909", ""}};
    for (const auto& c : casos) {
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SacadoDoRetorno(c.pessoa, c.documento, c.nome);
        const TOrviTitulo& lido = t;
        EXPECT_EQ(lido.Sacado().NomeSacado, c.nome);
        EXPECT_EQ(lido.Sacado().CNPJCPF, c.documento);
        EXPECT_EQ(lido.Sacado().Pessoa, c.pessoa);
    }
}

// The correspondent's nosso número reads back as given, whether it is kept
// packed in the title (digits, blanks, "-./", up to 14) or as text beside the
// groups; each value replaces the one before, of either kind.
TEST(Titulo, TheCorrespondentsNossoNumeroReadsBackAsGivenOverwritingTheLast) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    EXPECT_EQ(std::as_const(t).NossoNumeroCorrespondente(), "");
    const char* casos[] = {"0000000000077", "             ", "CORRESP000001", "12345678901234", "123456789012345",
                           "", "9", "07-1.2/3 ", "0000000000077\n", "00000000001", "ÇA", "000001234567"};
    for (const char* c : casos) {
        t.SetNossoNumeroCorrespondente(c);
        EXPECT_EQ(std::as_const(t).NossoNumeroCorrespondente(), c) << '"' << c << '"';
    }
    EXPECT_FALSE(std::as_const(t).TemImpressao());
}

TEST(Titulo, PrintingGroupIsMadeOnFirstWriteAndKeepsTheLocationOfItsCreation) {
    TOrviBoleto b;
    TOrviTitulo& lido = b.CriarTituloNaLista();
    TOrviTitulo& escrito = b.CriarTituloNaLista();
    escrito.Instrucao1() = "05";
    escrito.Mensagem().push_back("Não receber após o vencimento");
    const TOrviTitulo& c = lido;
    EXPECT_FALSE(c.TemImpressao());
    EXPECT_TRUE(escrito.TemImpressao());
    EXPECT_EQ(c.Instrucao1(), "");
    EXPECT_TRUE(c.Mensagem().empty());
    EXPECT_EQ(c.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    EXPECT_EQ(std::as_const(escrito).Mensagem(), TStringList{"Não receber após o vencimento"});

    // Titles keep the text they were created under, with or without a group.
    b.Banco().SetTipoCobranca(cobBancoAsaas);
    TOrviTitulo& depois = b.CriarTituloNaLista();
    b.Banco().SetLocalPagamento("Em qualquer banco");
    EXPECT_EQ(c.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    EXPECT_EQ(escrito.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    EXPECT_EQ(std::as_const(depois).LocalPagamento(), "Pagar preferencialmente nas agencias do ASAAS");
    EXPECT_EQ(std::as_const(b.CriarTituloNaLista()).LocalPagamento(), "Em qualquer banco");
}

TEST(Cedente, CnpjCpfIsValidatedAndPunctuated) {
    TOrviBoleto b;
    TOrviCedente& c = b.Cedente();
    c.SetCNPJCPF("11222333000181");
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    c.SetCNPJCPF("529.982.247-25");  // 11 digits while pJuridica: a CPF
    EXPECT_EQ(c.CNPJCPF(), "529.982.247-25");
    EXPECT_THROW(c.SetCNPJCPF("11222333000182"), EOrviBoleto);
    EXPECT_EQ(c.CNPJCPF(), "529.982.247-25");
    c.SetCNPJCPF("");
    EXPECT_EQ(c.CNPJCPF(), "");
}

TEST(Cedente, ContaAndAgenciaTakeTheBankWidths) {
    TOrviBoleto b;  // account width 10, agency 4
    TOrviCedente& c = b.Cedente();
    c.SetConta("0012345");
    EXPECT_EQ(c.Conta(), "0000012345");
    c.SetConta("12345-6");
    EXPECT_EQ(c.Conta(), "12345-6");
    c.SetAgencia("12");
    EXPECT_EQ(c.Agencia(), "0012");
}

TEST(Listas, RangeErrors) {
    TOrviBoleto b;
    b.CriarTituloNaLista();
    EXPECT_NO_THROW(b.ListadeBoletos().GetObject(0));
    EXPECT_THROW(b.ListadeBoletos().GetObject(1), std::out_of_range);
    EXPECT_THROW(b.ListadeBoletos().GetObject(-1), std::out_of_range);
}

// The terms group reads as the defaults until written, and keeps what is written.
TEST(Titulo, TermsGroupIsMadeOnFirstWrite) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    const TOrviTitulo& c = t;
    EXPECT_EQ(c.TipoPagamento(), tpNao_Aceita_Valor_Divergente);
    EXPECT_EQ(c.TipoDesconto2(), tdNaoConcederDesconto);
    EXPECT_EQ(c.ValorDesconto3(), Currency());
    EXPECT_EQ(c.DataLimitePagto(), 0);
    EXPECT_FALSE(t.TemCondicoes());
    t.ValorDesconto2() = Currency(3);
    t.QtdeParcelas() = 4;
    EXPECT_TRUE(t.TemCondicoes());
    EXPECT_EQ(c.ValorDesconto2(), Currency(3));
    EXPECT_EQ(c.QtdeParcelas(), 4);
    EXPECT_EQ(c.TipoPagamento(), tpNao_Aceita_Valor_Divergente);
}

// Short texts in place and long ones on the heap keep their bytes through
// copies, growing, shrinking and assigning a part of themselves.
TEST(TextoCurto, KeepsItsBytesInPlaceOrOnTheHeap) {
    const std::string curto = "SEU-7                    ";  // 25, in place
    const std::string longo(45, 'L');
    TOrviTextoCurto t;
    EXPECT_TRUE(t.empty());
    EXPECT_STREQ(t.c_str(), "");
    for (const std::string* v : {&curto, &longo, &curto, &longo, &longo}) {
        t = *v;
        EXPECT_EQ(t, *v);
        EXPECT_EQ(t.size(), v->size());
        EXPECT_EQ(std::string(t.c_str()), *v);
        TOrviTextoCurto copia(t);
        EXPECT_EQ(copia, t);
        copia = TOrviTextoCurto();
        EXPECT_TRUE(copia.empty());
    }
    t = std::string_view(t).substr(5, 35);  // a long text given a part of itself, still long
    EXPECT_EQ(t, std::string(35, 'L'));
    t = std::string_view(t).substr(30);     // then a short part of itself
    EXPECT_EQ(t, "LLLLL");
    t = std::string_view(t).substr(1, 2);
    EXPECT_EQ(t, "LL");
    t = std::string(30, 'x');               // the largest kept in place
    EXPECT_EQ(t.size(), 30u);
    t.clear();
    EXPECT_TRUE(t.empty());
    // A title's number reads back as written, trailing blanks and accents kept.
    TOrviBoleto b;
    TOrviTitulo& titulo = b.CriarTituloNaLista();
    titulo.SeuNumero = "SÃO JOÃO-77              ";
    EXPECT_EQ(titulo.SeuNumero, "SÃO JOÃO-77              ");
}

// Items made in the list's blocks and items given to Add are each destroyed
// once, whether deleted, cleared, moved with the list or left to its end.
TEST(Listas, BlockAndAddedItemsEachDestroyedOnce) {
    struct Contado {
        explicit Contado(int& vivos, int v) : vivos_(&vivos), valor(v) { ++*vivos_; }
        ~Contado() { --*vivos_; }
        int* vivos_;
        int valor;
    };
    int vivos = 0;
    {
        TOrviOwningList<Contado> lista;
        for (int i = 0; i < 300; ++i) {
            if (i % 7 == 3) lista.Add(std::make_unique<Contado>(vivos, i));
            else lista.Emplace(vivos, i);
        }
        EXPECT_EQ(vivos, 300);
        lista.Delete(0);    // in a block
        lista.Delete(2);    // was item 3, added
        lista.Delete(100);  // was item 102
        EXPECT_EQ(vivos, 297);
        ASSERT_EQ(lista.Count(), 297);
        EXPECT_EQ(lista[0].valor, 1);
        EXPECT_EQ(lista[2].valor, 4);
        EXPECT_EQ(lista[296].valor, 299);

        TOrviOwningList<Contado> outra = std::move(lista);
        EXPECT_EQ(lista.Count(), 0);
        EXPECT_EQ(outra.Count(), 297);
        lista.Emplace(vivos, 1000);
        lista = std::move(outra);  // drops the item made after the move
        EXPECT_EQ(vivos, 297);
        EXPECT_EQ(lista[100].valor, 103);
        lista.Clear();
        EXPECT_EQ(vivos, 0);
        lista.Emplace(vivos, 1);
        lista.Add(std::make_unique<Contado>(vivos, 2));
        EXPECT_EQ(vivos, 2);
    }
    EXPECT_EQ(vivos, 0);
}

}  // namespace
}  // namespace boleto
