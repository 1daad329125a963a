/*
 * Supplies what is particular to this bank when a title is printed or a file is exchanged: check
 * digit, free field, printed fields, remittance file name and occurrence codes. The digit feeds
 * the printed nosso número but not the free field. Return occurrences are translated both ways
 * through a single table, while remittance instructions have a numbering of their own in a switch.
 * Preparing the file name also stores the remittance number that NumeroRemessa() gives back, so
 * that getter is current only after the call.
 */
#include "boleto/banks/credisan/bancocredisan.h"

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Searched by code and by type. No code and no type occurs twice, so a translation there and back
// returns the same entry; a repeated type would make that ambiguous. The descriptions already
// begin with the two-digit code.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferencia de Carteira - Entrada"},
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixaAutomatica, "09-Baixa de Título"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, toRetornoEntradaEmCartorio, "23-Encaminhamento para protesto"},
    {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoConfirmacaoAlteracaoJurosMora, "27-Confirmação de Alteração de Dados"},
    {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Dados Rejeitada"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

}  // namespace

TOrviBancoCredisan::TOrviBancoCredisan(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The calculator is shared state, so CalculoPadrao() resets it first; called after the weights, it
// could undo them. The remainder itself is the digit and is not subtracted from 11: 0 gives "0", 7
// gives "7" and 10, which has no single digit, gives "X".
std::string TOrviBancoCredisan::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return r == 10 ? "X" : std::to_string(r);
}

// The places add up to the 25 digits of a free field: 1 + 4 + 2 + 7 + 8 + 3. Carteira 1, agency
// 123, modalidade 1, account 4567, nosso número 12 and parcela 1 give "1", "0123", "01",
// "0004567", "00000012" and "001". The nosso número goes in without its check digit.
std::string TOrviBancoCredisan::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    return ZeroLeft(util::Trim(t.Carteira()), 1) + ZeroLeft(util::Trim(c.Agencia()), 4) +
           ZeroLeft(util::Trim(c.Modalidade), 2) + ZeroLeft(util::Trim(c.Conta()), 7) + ZeroLeft(t.NossoNumero(), 8) +
           ZeroLeft(std::to_string(t.Parcela()), 3);
}

// Printed with two places, whereas the free field gives the carteira one.
std::string TOrviBancoCredisan::MontarCampoCarteira(const TOrviTitulo& t) { return ZeroLeft(t.Carteira(), 2); }

std::string TOrviBancoCredisan::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return MontarCampoCarteira(t) + " / " + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoCredisan::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Passing the account through a number drops its leading zeros, so "0001234" prints as "1234";
    // text that cannot be converted prints as 0. The hyphens stay even when a digit is empty.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

// Picks the first free name for the day. It only looks and creates nothing, so two calls with no
// file written in between return the same name.
std::string TOrviBancoCredisan::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    fNumeroRemessa = b.NumeroArquivo;
    // Always under the remittance folder, never the program's current one.
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    const TOrviCedente& c = Cedente();
    // Nine places of account, one of digit and eight of date: 18 characters before the extension.
    const std::string stem = dir + ZeroLeft(c.Conta(), 9) + ZeroLeft(c.ContaDigito, 1) +
                             sys::FormatDateTime("ddmmyyyy", sys::Now());
    std::string nome = stem + ".REM";
    const int limite = 99;
    // The plain name is tried first, then numbers 1 to 99. The exception comes only once the name
    // with 99 is also found to exist, so a day has room for 100 files.
    for (int n = 1; sys::FileExists(nome); ++n) {
        if (n > limite) throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
        nome = stem + IntDigits(n, static_cast<std::size_t>(FDigitosSequencialArquivoRemessa)) + ".REM";
    }
    return nome;
}

// A code outside the table becomes toTipoOcorrenciaNenhum and is not an error here; the caller has
// to deal with that value.
TOrviTipoOcorrencia TOrviBancoCredisan::CodOcorrenciaToTipo(int codigo) {
    const Ocorrencia* o = PorCodigo(kOcorrencias, codigo);
    return o ? o->tipo : toTipoOcorrenciaNenhum;
}

// Pads to two digits, so code 2 comes back as "02"; a type outside the table gives an empty text.
std::string TOrviBancoCredisan::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = PorTipo(kOcorrencias, tipo);
    return o ? IntDigits(o->codigo, 2) : std::string();
}

std::string TOrviBancoCredisan::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = PorCodigo(kOcorrencias, codigo);
    return o ? std::string(o->descricao) : std::string();
}

// Goes through the code: toRetornoLiquidado becomes "06", then 6, then its description. An
// unmapped type becomes an empty text, then 0, which the table does not contain, so the
// description is empty too.
std::string TOrviBancoCredisan::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// These numbers are not those of kOcorrencias: 2 is a write-off request here and a confirmed entry
// there. Codes without a case, 1 among them, are taken as toRemessaRegistrar.
TOrviTipoOcorrencia TOrviBancoCredisan::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 3: return toRemessaDebitarEmConta;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaDispensarJuros;
        case 12: return toRemessaAlterarNomeEnderecoSacado;
        case 30: return toRemessaRecusaAlegacaoSacado;
        case 31: return toRemessaOutrasOcorrencias;
        case 34: return toRemessaBaixaporPagtoDiretoCedente;
        default: return toRemessaRegistrar;
    }
}

// The CNAB 240 overrides raise an error instead of returning an empty text, so a wrong layout
// choice stops at the header.
std::string TOrviBancoCredisan::GerarRegistroHeader240(int) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

std::string TOrviBancoCredisan::GerarRegistroTransacao240(TOrviTitulo&) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

void TOrviBancoCredisan::LerRetorno240(const TLinhasRetorno&) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

}  // namespace boleto
