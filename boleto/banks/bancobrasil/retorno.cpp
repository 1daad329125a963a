// Banco do Brasil return readers (CNAB 240; CNAB 400 for convênios of up to
// 6 and of 7 digits) and the occurrence code tables of both layouts.
#include <optional>

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "boleto/boleto.h"
#include "boleto/banks/bancobrasil/registros400.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Serves reading and writing alike: no code and no kind is repeated, so a code turned into a kind
// and back gives the same code. A new row must keep that. CNAB 400 needs separate tables because
// several kinds there share a code.
const Ocorrencia kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06 – Liquidação"},
    {9, toRetornoBaixaAutomatica, "09 – Baixa"},
    {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
    {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    {85, toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
    {86, toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
};

// Code to kind of the CNAB 400 returns.
const Ocorrencia kLeitura400[] = {
    {2, toRetornoRegistroConfirmado, nullptr}, {3, toRetornoComandoRecusado, nullptr},
    {5, toRetornoLiquidadoSemRegistro, nullptr}, {6, toRetornoLiquidado, nullptr},
    {7, toRetornoLiquidadoPorConta, nullptr}, {8, toRetornoLiquidadoSaldoRestante, nullptr},
    {9, toRetornoBaixaAutomatica, nullptr}, {10, toRetornoBaixaSolicitada, nullptr},
    {11, toRetornoTituloEmSer, nullptr}, {12, toRetornoAbatimentoConcedido, nullptr},
    {13, toRetornoAbatimentoCancelado, nullptr}, {14, toRetornoVencimentoAlterado, nullptr},
    {15, toRetornoLiquidadoEmCartorio, nullptr}, {16, toRetornoConfirmacaoAlteracaoJurosMora, nullptr},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr}, {19, toRetornoRecebimentoInstrucaoProtestar, nullptr},
    {20, toRetornoDebitoEmConta, nullptr}, {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado, nullptr},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, nullptr}, {23, toRetornoEncaminhadoACartorio, nullptr},
    {24, toRetornoProtestoSustado, nullptr}, {25, toRetornoJurosDispensados, nullptr},
    {28, toRetornoManutencaoTituloVencido, nullptr}, {31, toRetornoDescontoConcedido, nullptr},
    {32, toRetornoDescontoCancelado, nullptr}, {33, toRetornoDescontoRetificado, nullptr},
    {34, toRetornoAlterarDataDesconto, nullptr}, {35, toRetornoRecebimentoInstrucaoAlterarJuros, nullptr},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros, nullptr}, {37, toRetornoDispensarIndexador, nullptr},
    {38, toRetornoDispensarPrazoLimiteRecebimento, nullptr}, {39, toRetornoAlterarPrazoLimiteRecebimento, nullptr},
    {41, toRetornoAcertoControleParticipante, nullptr}, {44, toRetornoChequeDevolvido, nullptr},
    {46, toRetornoChequePendenteCompensacao, nullptr}, {72, toRetornoTipoCobrancaAlterado, nullptr},
    {85, toRetornoInclusaoNegativacao, nullptr}, {86, toRetornoExclusaoNegativacao, nullptr},
    {96, toRetornoDespesasProtesto, nullptr}, {97, toRetornoDespesasSustacaoProtesto, nullptr},
    {98, toRetornoDebitoCustasAntecipadas, nullptr},
};

// Kind to code (and the code's description) of the CNAB 400 layout. The last
// rows give the kinds codes 17, 21, 22 and 46 are read as their own codes back
// (without them those titles read as "02", confirmed).
const Ocorrencia kEscrita400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado"},
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {9, toRetornoBaixaAutomatica, "09-Baixa de Título"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
    {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
    {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
    {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
    {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
    {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
    {41, toRetornoAcertoControleParticipante, "41-Alteração do número do controle do participante (25 posições)"},
    {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
    {46, toRetornoTituloPagoEmCheque, "46-Título pago com cheque, aguardando compensação"},
    {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {85, toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
    {86, toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
    {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
    {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
};

// Texts of CNAB 400 codes no kind is written back as.
const Ocorrencia kSoTexto400[] = {
    {26, toRetornoOutrasOcorrencias, "26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
};

// "DD/MM/YYYY" or "DD/MM/YY" from the pieces; 0 when not a valid date.
TDateTime DataDe(std::string_view linha, long dia, long mes, long ano, int digitosAno) {
    // Joins the pieces as day, month and year whatever their order in the line, with no
    // separators: "25", "12" and "2024" become "25122024". The year's width picks the form, so
    // digitosAno must be 4 or 2.
    const std::string texto = Copy(linha, dia, 2) + Copy(linha, mes, 2) + Copy(linha, ano, digitosAno);
    return ReadDate(texto, digitosAno == 4 ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// Blank, or control characters only, as Trim leaves nothing of it.
bool EmBranco(std::string_view s) {
    // The cast matters: accented letters are bytes above 127, which a signed char holds as
    // negative, and they would pass for blanks without it.
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) > ' ') return false;
    return true;
}

// The first byte of a field, or none for an empty one.
char Primeiro(std::string_view s) { return s.empty() ? '\0' : s.front(); }

// The columns of a named field of a list chosen at run time.
Posicao PosicaoDe(const Registro& r, std::string_view nome) {
    // Searches by name, and a missing field raises an error so that no wrong column is read. Pos
    // serves where the record list is fixed in the code; this one serves lists known only while
    // running.
    for (const Campo& c : r.campos)
        if (nome == c.nome) return {c.inicio, c.tamanho};
    throw EOrviBoleto(std::string("Registro ") + r.nome + " sem o campo " + std::string(nome));
}

// The nosso número width while a reader runs; 10 afterwards, however it ends.
class LarguraDeLeitura {
public:
    // The width is set on the shared bank object, so the guard must be created before the first
    // title is read and live until the last.
    LarguraDeLeitura(TOrviBanco& banco, int largura) : banco_(banco) { banco_.SetTamanhoMaximoNossoNum(largura); }
    ~LarguraDeLeitura() { banco_.SetTamanhoMaximoNossoNum(10); }
    // Copying is barred because a copy's destructor would put the width back to 10 while the
    // reader is still at work.
    LarguraDeLeitura(const LarguraDeLeitura&) = delete;
    LarguraDeLeitura& operator=(const LarguraDeLeitura&) = delete;

private:
    TOrviBanco& banco_;
};

}  // namespace

// The table follows LayoutRemessa, not the file's contents, so the layout must be set to match the
// return being read. Code 23 is toRetornoEntradaEmCartorio in CNAB 240 and
// toRetornoEncaminhadoACartorio in CNAB 400. Unknown codes become toRetornoOutrasOcorrencias.
TOrviTipoOcorrencia TOrviBancoBrasil::CodOcorrenciaToTipo(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigo(kOcorrencias240, codigo) : PorCodigo(kLeitura400, codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// CNAB 400 looks in kEscrita400, where two kinds may share a code, as with 23 and 46. A kind in
// neither table answers "02", so this result alone doesn't prove a confirmed entry.
std::string TOrviBancoBrasil::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorTipo(kOcorrencias240, tipo) : PorTipo(kEscrita400, tipo);
    return o ? IntDigits(o->codigo, 2) : "02";
}

// Goes from kind to code and from code to text. Rows of kEscrita400 that share a code also share
// their text, so it doesn't matter which is found; that must hold for new rows. A kind without a
// row gets the text of code 02.
std::string TOrviBancoBrasil::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigo(kOcorrencias240, codigo) : PorCodigo(kEscrita400, codigo);
    return o && o->descricao ? o->descricao : "";
}

// For CNAB 400, kSoTexto400 is tried last: code 26 has a text there although no kind is written as
// 26. A code found nowhere gives an empty text.
std::string TOrviBancoBrasil::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigo(kOcorrencias240, codigo) : PorCodigo(kEscrita400, codigo);
    if (!o && Boleto().LayoutRemessa != c240) o = PorCodigo(kSoTexto400, codigo);
    return o && o->descricao ? o->descricao : "";
}

// Reads the numbers of the CNAB 400 movements, in which 7 and 8 change control data and not a
// discount. Two kinds are written as "10", so reading can give back just one of them. Codes
// without a case count as registration.
TOrviTipoOcorrencia TOrviBancoBrasil::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaDispensarJuros;
        case 12: return toRemessaAlterarNomeEnderecoSacado;
        case 31: return toRemessaOutrasOcorrencias;
        case 32: return toRemessaCancelarDesconto;
        case 40: return toRemessaAlterarModalidade;
        default: return toRemessaRegistrar;
    }
}

// The convênio's length tells where the title's own number starts in the 20 columns from 38. With
// 7 digits it starts at 38 + 7 = 45 and has ten; with 6, at 44 and has five; with 4, at 42 and has
// seven. Above 7 digits the whole field is returned.
std::string TOrviBancoBrasil::ExtrairNossoNumeroRetorno240(const std::string& convenio, std::string_view linha) {
    const std::size_t l = Length(convenio);
    // Must come before the test for up to 6 digits: a filled length of 17 means a 6-digit convênio
    // whose title uses the long number, and the later line would take just five digits of it.
    if (l == 6 && Length(TrimDe(linha, 38, 20)) == 17) return Copy(linha, 38, 17);
    if (l <= 4) return Copy(linha, 42, 7);
    if (l <= 6) return Copy(linha, 44, 5);
    if (l == 7) return Copy(linha, 45, 10);
    return Copy(linha, 38, 20);
}

// Replaces the title list with the titles of the file. Each segment T opens a title and the U that
// follows completes it. The bank number and the payee's document go through their checks before
// the list is cleared, so a file refused there leaves the old titles in place.
void TOrviBancoBrasil::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty return gives an empty header, whose bank number reads as -1, and so ends in the
    // same error as a file from another bank.
    const std::string header = retorno.empty() ? std::string() : std::string(retorno.front());
    if (ToIntDe(header, 1, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    b.DataArquivo = DataDe(header, 144, 146, 148, 4);
    b.NumeroArquivo = static_cast<int>(ToIntDe(header, 158, 6, 0));
    const std::string nome = TrimDe(header, 73, 30);
    // The document field has 14 columns from 19. A CPF has 11 digits and sits at the right end, so
    // it starts 3 columns later, at 22.
    const std::string documento = LettersDigitsUpper(CampoIgual(header, 18, 1, "1") ? Copy(header, 22, 11) : Copy(header, 19, 14));
    std::string convenio = Copy(header, 33, 9);
    const std::size_t primeiro = convenio.find_first_not_of('0');
    // Leading zeros go because the length of the convênio later decides where the nosso número is
    // cut: "001234567" becomes "1234567", length 7. A field of zeros becomes "0", and an empty one
    // stays empty.
    convenio = util::Trim(primeiro == std::string::npos ? (convenio.empty() ? convenio : "0") : convenio.substr(primeiro));
    ValidarDadosRetorno("", "", false, documento);
    // Without this option the payee keeps its own data, and the convênio already set there guides
    // the reading of the titles.
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = ToIntDe(header, 18, 1, 0) == 1 ? pFisica : pJuridica;
        c.Nome = nome;
        c.SetCNPJCPF(documento);
        c.Convenio = convenio;
        c.SetAgencia(TrimDe(header, 53, 5));
        c.AgenciaDigito = TrimDe(header, 58, 1);
        c.SetConta(TrimDe(header, 59, 12));
        c.ContaDigito = TrimDe(header, 71, 1);
    }
    b.ListadeBoletos().Clear();
    // 20 is the longest number ExtrairNossoNumeroRetorno240 returns, so the width has to be in
    // force before SetNossoNumero is called.
    const LarguraDeLeitura largura(*fpAOwner, 20);

    using cnab240::kSegmentoT;
    using cnab240::kSegmentoU;
    // Title opened by the latest T. It is replaced whenever a title is created, so it is not used
    // after the list has grown past it.
    TOrviTitulo* atual = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        // Fields are views into the line (or, on a line that is not ASCII, into
        // the reader's buffer until the next field): each is used at once.
        CamposDaLinha campo(linha);
        auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
        auto valor = [&](Posicao p) { return ReadAmount(de(p)); };
        // Eight zeros mean that the bank sent no date; the empty result makes the callers below
        // leave the title's date untouched.
        auto data = [&](Posicao p) {
            const std::string_view d = de(p);
            return d == "00000000" ? std::optional<TDateTime>() : std::optional(ReadDate(d, DateForm::ddmmyyyy));
        };
        // The record type and the segment letter are read at segment T's columns before the
        // segment is known, so T and U must have both in the same place. Headers and trailers have
        // another type and are skipped.
        if (de(Pos(kSegmentoT, "tipo de registro")) != "3") continue;
        const char segmento = Primeiro(de(Pos(kSegmentoT, "segmento")));
        if (segmento == 'T') {
            TOrviTitulo& t = b.CriarTituloNaLista();
            atual = &t;
            t.SeuNumero.assign(de(Pos(kSegmentoT, "uso da empresa")));
            t.NumeroDocumento.assign(de(Pos(kSegmentoT, "número do documento")));
            t.SetCarteira(de(Pos(kSegmentoT, "carteira")));
            if (const auto v = data(Pos(kSegmentoT, "vencimento"))) t.SetVencimento(*v);
            t.SetValorDocumento(valor(Pos(kSegmentoT, "valor do documento")));
            // Uses the payee's convênio, which by now is the one from the header if the payee is
            // taken from the file.
            t.SetNossoNumero(ExtrairNossoNumeroRetorno240(c.Convenio, linha));
            t.ValorDespesaCobranca = valor(Pos(kSegmentoT, "tarifa"));
            const int codigo =
                static_cast<int>(NumeroDoRetorno(de(Pos(kSegmentoT, "movimento")), "código de movimento"));
            // The kind must be set before the reasons are read, since the text of each reason
            // depends on it.
            t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            constexpr Posicao kMotivos = Pos(kSegmentoT, "motivos");
            for (long pos = kMotivos.inicio; pos < kMotivos.inicio + kMotivos.tamanho; pos += 2) {
                // Copied into a string because it is used several times, beyond the short life of
                // a field view.
                const std::string par(campo(pos, 2));
                if (EmBranco(par)) continue;
                int numero = static_cast<int>(ToInt(par, 0));
                // Letter codes get numbers above the two-digit range so that they can't meet a
                // numeric reason: "A3" becomes 103. Other text that is not a number gives 0, but
                // its two characters are still stored.
                if (par.size() == 2 && par[0] == 'A' && par[1] >= '1' && par[1] <= '9') numero = 100 + (par[1] - '0');
                t.MotivoRejeicaoComando.push_back(par);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
            }
        } else if (segmento == 'U' && atual) {
            // atual is null until the first T, so a U that comes before any T is passed over.
            TOrviTitulo& t = *atual;
            t.CodigoLiquidacao.assign(de(Pos(kSegmentoU, "movimento")));
            t.ValorMoraJuros = valor(Pos(kSegmentoU, "juros e multa")).ToDouble();
            t.ValorDesconto = valor(Pos(kSegmentoU, "desconto"));
            t.ValorAbatimento = valor(Pos(kSegmentoU, "abatimento"));
            t.ValorIOF = valor(Pos(kSegmentoU, "IOF"));
            // Paid by the payer, as in every layout; the net credit apart.
            t.ValorPago = valor(Pos(kSegmentoU, "valor pago"));
            t.ValorRecebido = t.ValorPago;
            t.ValorCreditado = valor(Pos(kSegmentoU, "valor líquido"));
            t.ValorOutrasDespesas = valor(Pos(kSegmentoU, "outras despesas"));
            t.ValorOutrosCreditos = valor(Pos(kSegmentoU, "outros créditos"));
            if (const auto v = data(Pos(kSegmentoU, "data da ocorrência"))) t.DataOcorrencia = *v;
            if (const auto v = data(Pos(kSegmentoU, "data do crédito"))) t.DataCredito = *v;
        }
    }
}

// A convênio of up to 6 digits has details "1" only; of 7, "7" or "1" (both read alike).
Retorno400DoBanco TOrviBancoBrasil::Retorno400DoArquivo(std::string_view header) const {
    // Tells which detail types count in this file without changing the payee. The convênio must be
    // picked by the same rule as in LerRetorno400, or the types announced here would not fit the
    // reader chosen there.
    std::string convenio = Cedente().Convenio;
    if (Boleto().LeCedenteRetorno) {
        std::int64_t v = 0;
        if (!sys::TryStrToInt64(Copy(header, 41, 6), v)) v = 0;
        // Columns 41-46 hold a short convênio; when they are zero or not a number, the 7-digit one
        // at 150 is taken. "001234" keeps its 6 characters and gives "1"; "000000" leads to column
        // 150 and, with 7 digits there, "71".
        convenio = v != 0 ? TrimDe(header, 41, 6) : Copy(header, 150, 7);
    }
    return {Length(util::Trim(convenio)) < 7 ? "1" : "71"};
}

// Settles the convênio first and then picks the reader by its length. With LeCedenteRetorno the
// header decides, and the result is stored in the payee; without it, the convênio already set
// decides, so that one must have the right number of digits.
void TOrviBancoBrasil::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string header = retorno.empty() ? std::string() : std::string(retorno.front());
    if (b.LeCedenteRetorno) {
        std::int64_t v = 0;
        if (!sys::TryStrToInt64(Copy(header, 41, 6), v)) v = 0;
        c.Convenio = v != 0 ? TrimDe(header, 41, 6) : Copy(header, 150, 7);
    }
    if (Length(util::Trim(c.Convenio)) < 7) LerRetorno400Convenio6(retorno);
    else LerRetorno400Convenio7(retorno);
}

void TOrviBancoBrasil::LerRetorno400Convenio6(const TLinhasRetorno& retorno) { LerRetorno400Convenio(retorno, false); }
void TOrviBancoBrasil::LerRetorno400Convenio7(const TLinhasRetorno& retorno) { LerRetorno400Convenio(retorno, true); }

// One reader for both sizes. sete selects the number width, the detail types accepted, the columns
// of three fields, how the nosso número is cut and how strictly a reason is read. Header checks
// come before the old titles are cleared.
void TOrviBancoBrasil::LerRetorno400Convenio(const TLinhasRetorno& retorno, bool sete) {
    using bancobrasil400::kRetornoHeader;
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // Created ahead of the header checks; if one of them throws, the destructor still puts the
    // width back.
    const LarguraDeLeitura largura(*fpAOwner, sete ? 20 : 11);
    const std::string_view header = retorno.empty() ? std::string_view() : retorno.front();
    auto doHeader = [&](const char* nome) {
        const Posicao p = PosicaoDe(kRetornoHeader, nome);
        return Copy(header, p.inicio, p.tamanho);
    };
    if (ToInt(doHeader("número do banco"), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = util::Trim(doHeader("nome da empresa"));
    // The loop's nome hides the company name read just above; the outer one is visible again after
    // the loop and goes to the payee.
    for (const char* nome : {"agência", "conta"}) {
        const Posicao p = PosicaoDe(kRetornoHeader, nome);
        ConferirNumeroDoCedente(header, p.inicio, p.tamanho, nome);
    }
    const std::string agencia = util::Trim(doHeader("agência"));
    const std::string agenciaDigito = doHeader("dígito da agência");
    const std::string conta = util::Trim(doHeader("conta"));
    const std::string contaDigito = doHeader("dígito da conta");
    const std::string convenio = sete ? doHeader("convênio líder") : doHeader("convênio");
    b.NumeroArquivo = static_cast<int>(ToInt(doHeader("número do arquivo"), 0));
    b.DataArquivo = ReadDate(doHeader("data de gravação"), DateForm::ddmmyy);
    // Runs while the payee still has its own branch and account, before the block below may
    // replace them with the file's.
    ValidarDadosRetorno(agencia, conta, false, "");
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = convenio;
        c.Convenio = convenio;
    }
    b.ListadeBoletos().Clear();

    // Records "7" and "1" share columns 107-400; each reads its own 1-106.
    const Registro& r = sete ? bancobrasil400::kRetorno7 : bancobrasil400::kRetorno1;
    // These three fields depend on the record list chosen at run time. Looking them up once here
    // saves a search per line, and a list without one of them fails before a title is created.
    const Posicao pSeuNumero = PosicaoDe(r, "controle do participante");
    const Posicao pNatureza = PosicaoDe(r, "natureza do recebimento");
    const Posicao pNossoNumero = PosicaoDe(r, "nosso número");
    using bancobrasil400::kRetorno7;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        // Fields are views into the line (or, on a line that is not ASCII, into
        // the reader's buffer until the next field): each is used at once.
        CamposDaLinha campo(linha);
        auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
        auto valor = [&](Posicao p) { return ReadAmount(de(p)); };
        auto data = [&](Posicao p) { return ReadDate(de(p), DateForm::ddmmyy); };
        const char tipo = Primeiro(de(Pos(kRetorno7, "tipo de registro")));
        // A file for a 7-digit convênio may hold both types, while shorter ones have type "1"
        // alone. Other lines, such as header and trailer, create no title.
        if (!(tipo == '1' || (sete && tipo == '7'))) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(de(pSeuNumero));
        t.NumeroDocumento.assign(de(Pos(kRetorno7, "número do documento")));
        // Kept as text next to the number because the 7-digit branch stores the command with its
        // leading zero.
        const std::string comando(de(Pos(kRetorno7, "comando")));
        const int codigo = static_cast<int>(NumeroDoRetorno(de(Pos(kRetorno7, "comando")), "comando"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46) {
            // Command "06" is stored as "06" for a 7-digit convênio and as "6" for a shorter one.
            // The description on the next line is asked of the occurrence, so kind and code have
            // to be set first.
            t.CodigoLiquidacao = sete ? comando : std::to_string(codigo);
            t.CodigoLiquidacaoDescricao = t.OcorrenciaOriginal.Descricao();
        }
        // Codes 2 to 10 bring a reason in both sizes. Above that, 7 digits accept 85 and 86 alone,
        // while the shorter size accepts everything from 85 up, so 96 has a reason just there.
        const bool rejeicao = (codigo >= 2 && codigo <= 10) || (sete ? (codigo == 85 || codigo == 86) : codigo >= 85);
        const std::string par(de(pNatureza));
        // A blank reason field carries no reason.
        if (rejeicao && !EmBranco(par)) {
            int numero = 0;
            if (!sys::TryStrToInt(par, numero)) {
                // For the shorter convênio a reason that is not a number stops the reading and
                // names the line, counted from 1. With 7 digits the reason is kept as text and
                // looked up as 0.
                if (!sete)
                    throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: motivo de rejeição '" + par +
                                      "' não é numérico");
                numero = 0;
            }
            t.MotivoRejeicaoComando.push_back(par);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
        }
        t.DataOcorrencia = data(Pos(kRetorno7, "data da liquidação"));
        t.SetVencimento(data(Pos(kRetorno7, "vencimento")));
        t.SetValorDocumento(valor(Pos(kRetorno7, "valor do documento")));
        t.ValorIOF = valor(Pos(kRetorno7, "IOF"));
        t.ValorAbatimento = valor(Pos(kRetorno7, "abatimento"));
        t.ValorDesconto = valor(Pos(kRetorno7, "desconto"));
        t.ValorRecebido = valor(Pos(kRetorno7, "valor recebido"));
        // This record has one amount for both, so paid and received are equal, as they are in the
        // CNAB 240 reader.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = valor(Pos(kRetorno7, "juros de mora")).ToDouble();
        t.ValorOutrosCreditos = valor(Pos(kRetorno7, "outros recebimentos"));
        // Has to be set before the nosso número, because the carteira decides below how many
        // digits are taken.
        t.SetCarteira(de(Pos(kRetorno7, "carteira")));
        // The number the title carries: the last 10 of the 17 digits (convênio
        // of 7), or all 11 or the last 5 by the carteira's size (up to 6).
        auto ultimos = [&](long n) {
            // Counts back from the end of the field: with 17 columns and n = 10 it starts 7
            // columns in, just past the convênio. The result is a copy, so it outlives the field
            // view.
            return std::string(campo(pNossoNumero.inicio + pNossoNumero.tamanho - n, n));
        };
        // Only the 7-digit record sets the collection kind here; digits without a case, and a
        // blank, become tcSimples.
        if (sete) {
            switch (Primeiro(de(Pos(kRetorno7, "tipo de cobrança")))) {
                case '2': t.CaracTitulo = tcVinculada; break;
                case '4': t.CaracTitulo = tcDescontada; break;
                case '7': t.CaracTitulo = tcDiretaEspecial; break;
                case '8': t.CaracTitulo = tcVendor; break;
                default: t.CaracTitulo = tcSimples;
            }
            t.SetNossoNumero(ultimos(10));
        } else {
            // The size comes from the carteira, and any answer other than 11 means that the last 5
            // digits are the title's number.
            const bool onze = CalcularTamMaximoNossoNumero(t.Carteira(), "", "") == 11;
            t.SetNossoNumero(ultimos(onze ? 11 : 5));
        }
        t.ValorDespesaCobranca = valor(Pos(kRetorno7, "tarifa"));
        t.ValorOutrasDespesas = valor(Pos(kRetorno7, "outras despesas"));
        // The field is tested before it is read as a date; when it isn't filled, DataCredito keeps
        // the value the new title started with.
        if (DataPreenchida(de(Pos(kRetorno7, "data do crédito"))))
            t.DataCredito = data(Pos(kRetorno7, "data do crédito"));
    }
}

}  // namespace boleto
