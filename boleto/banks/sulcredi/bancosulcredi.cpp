// Sulcredi: digit, printed fields, bar code, CNAB 240 remittance and return.
// The batch trailer counts its header and trailer with the details, as the
// CNAB 240 frame does (the bank's file trailer counts them too).
#include "boleto/banks/sulcredi/bancosulcredi.h"

#include <algorithm>
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/sulcredi/registros240.h"
#include "boleto/banks/uniprime/bancouniprime.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Zeros(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo) {
    if (s.size() > n) {
        const std::string onde = t ? TituloCampo(*t, campo) : std::string("Remessa, ") + campo;
        throw EOrviBoleto(onde + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    }
    return std::string(n - s.size(), '0') + s;
}

std::string Primeiro(const std::string& s, const char* vazio) {
    return s.empty() ? std::string(vazio) : s.substr(0, 1);
}

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data8(std::string_view l, long pos) { return ReadDateDe(l, pos, 8, DateForm::ddmmyyyy); }

struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {99, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

struct Remessa {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

constexpr Remessa kRemessa[] = {
    {2, toRemessaBaixar}, {3, toRemessaProtestoFinsFalimentares}, {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto}, {9, toRemessaProtestar}, {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira}, {12, toRemessaAlterarJurosMora}, {13, toRemessaDispensarJuros},
    {14, toRemessaAlterarMulta}, {15, toRemessaDispensarMulta}, {16, toRemessaAlterarDesconto},
    {17, toRemessaNaoConcederDesconto}, {18, toRemessaAlterarValorAbatimento},
    {19, toRemessaAlterarPrazoLimiteRecebimento}, {20, toRemessaDispensarPrazoLimiteRecebimento},
    {21, toRemessaAlterarNumeroTituloBeneficiario}, {22, toRemessaAlterarNumeroControle},
    {23, toRemessaAlterarDadosPagador}, {24, toRemessaAlterarDadosSacadorAvalista},
    {30, toRemessaRecusaAlegacaoPagador}, {31, toRemessaAlterarOutrosDados},
    {33, toRemessaAlterarDadosRateioCredito}, {34, toRemessaPedidoCancelamentoDadosRateioCredito},
    {35, toRemessaPedidoDesagendamentoDebietoAutom}, {40, toRemessaAlterarProtestoDevolucao},
    {42, toRemessaAlterarEspecieTitulo}, {43, toRemessaTransferenciaCarteira},
    {44, toRemessaAlterarContratoCobran}, {45, toRemessaNegativacaoSemProtesto},
    {46, toRemessaBaixaTituloNegativadoSemProtesto}, {47, toRemessaAlterarValorTitulo},
    {48, toRemessaAlterarValorMinimo}, {49, toRemessaAlterarValorMaximo}, {61, toRemessaHibrido},
};

std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

}  // namespace

TOrviBancoSulcredi::TOrviBancoSulcredi(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoSulcredi::NossoNumeroComConvenio(const TOrviTitulo& t) {
    return Zeros(&t, util::Trim(Cedente().Convenio), 7, "convênio") + "9" +
           Zeros(&t, t.NossoNumero(), static_cast<std::size_t>(fpTamanhoMaximoNossoNum), "nosso número");
}

std::string TOrviBancoSulcredi::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 0;
    fpModulo.Documento = NossoNumeroComConvenio(t);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoSulcredi::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return NossoNumeroComConvenio(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoSulcredi::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().Conta();
}

std::string TOrviBancoSulcredi::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = "01" + ZeroLeft(NossoNumeroComConvenio(t) + CalcularDigitoVerificador(t), 23);
    const std::string codigo = std::to_string(fpAOwner->Numero()) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento")) +
                               campo;
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoSulcredi::DefineTipoCarteira(const TOrviTitulo&) {
    return Cedente().TipoCarteira == tctSimples ? "2" : "1";
}

std::string TOrviBancoSulcredi::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = 0;
    const TDateTime agora = sys::Now();
    const std::string inscricao = DefineTipoInscricao();
    const std::string documento = LettersDigitsUpper(util::Trim(c.CNPJCPF()));
    const std::string agencia = Zeros(nullptr, DigitsOnly(c.Agencia()), 5, "agência");
    const std::string conta = Zeros(nullptr, DigitsOnly(c.Conta()), 12, "conta");
    const std::string arquivo = Escrever(
        sulcredi240::kHeaderArquivo,
        {fpNumero, inscricao, Zeros(nullptr, documento, 14, "inscrição da empresa"), c.Convenio, agencia, conta,
         Primeiro(c.ContaDigito, "0"), Primeiro(c.DigitoVerificadorAgenciaConta, " "), c.Nome, fpNome, agora,
         sys::FormatDateTime("hhnnss", agora), numeroRemessa, fpLayoutVersaoArquivo,
         Zeros(nullptr, fpDensidadeGravacao, 5, "densidade")});
    const std::string lote = Escrever(
        sulcredi240::kHeaderLote,
        {fpNumero, fpLayoutVersaoLote, inscricao, Zeros(nullptr, documento, 15, "inscrição da empresa"), c.Convenio,
         agencia, conta, Primeiro(c.ContaDigito, "0"), Primeiro(c.DigitoVerificadorAgenciaConta, " "), c.Nome,
         numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

std::string TOrviBancoSulcredi::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    std::string nosso = MontarCampoNossoNumero(t);
    nosso.erase(std::remove(nosso.begin(), nosso.end(), '-'), nosso.end());
    // Interest, on the value truncated to the layout's decimals.
    const double escala = std::pow(10.0, fpCasasDecimaisMoraJuros);
    const bool semJuros = std::trunc(std::round(t.ValorMoraJuros * 1e9) / 1e9 * escala) <= 0;
    const std::string codigoJuros = semJuros ? std::string("3") : DefineCodigoMoraJuros(t);
    const std::string dataJuros = semJuros ? std::string("00000000") : DefineDataMoraJuros(t, "ddmmyyyy");
    const std::string juros = codigoJuros == "2"
                                  ? FormatarMoraJurosRemessa(15, t)
                                  : NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"));
    const bool protesto = t.DataProtesto() != 0 && t.DiasDeProtesto() >= 1;
    const bool baixa = t.DataBaixa != 0 && t.DataBaixa > t.Vencimento();
    const std::string cep = DigitsOnly(s.CEP);
    const std::string tipoSacado = DefineTipoSacado(t);
    int registro = QtdRegsLote;
    std::string out = Escrever(
        sulcredi240::kSegmentoP,
        {fpNumero, ++registro, movimento, Zeros(&t, DigitsOnly(c.Agencia()), 5, "agência"),
         Zeros(&t, DigitsOnly(c.Conta()), 12, "conta"), Primeiro(c.ContaDigito, "0"),
         Primeiro(c.DigitoVerificadorAgenciaConta, " "), ZeroLeft(nosso, 20), DefineCaracTitulo(t),
         DefineTipoCarteira(t), DefineTipoDocumento(), util::Copy(t.NumeroDocumento, 1, 15), t.Vencimento(),
         t.ValorDocumento(), DefineEspecieDoc(t), t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros,
         dataJuros, juros, DefineCodigoDesconto(t), DefineDataDesconto(t, "ddmmyyyy"), t.ValorDesconto, t.ValorIOF,
         t.ValorAbatimento, t.SeuNumero.view(), protesto ? DefineTipoDiasProtesto(t) : std::string("3"),
         protesto ? Zeros(&t, std::to_string(t.DiasDeProtesto()), 2, "dias de protesto") : std::string("00"),
         baixa ? "1" : " ",
         baixa ? Zeros(&t, std::to_string(WholeDays(t.Vencimento(), t.DataBaixa)), 3, "dias para baixa")
               : std::string(3, ' ')},
        &t);
    out += "\r\n" + Escrever(sulcredi240::kSegmentoQ,
                             {fpNumero, ++registro, movimento, tipoSacado.size() > 1 ? tipoSacado.substr(1, 1) : "9",
                              Zeros(&t, LettersDigitsUpper(util::Trim(s.CNPJCPF)), 15, "inscrição do pagador"),
                              util::Trim(s.NomeSacado), s.Logradouro + " " + s.Numero + " " + s.Complemento,
                              util::Trim(s.Bairro), ZeroLeft(util::Copy(cep, 1, 5), 5),
                              ZeroLeft(util::Copy(cep, 6, 3), 3), util::Trim(s.Cidade), s.UF,
                              DefineTipoSacadoAvalista(t), Zeros(&t, LettersDigitsUpper(util::Trim(a.CNPJCPF)), 15, "inscrição do avalista"),
                              a.NomeAvalista},
                             &t);
    out += "\r\n" + Escrever(sulcredi240::kSegmentoR,
                             {fpNumero, ++registro, movimento, DefineCodigoMulta(t), DefineDataMulta(t, "ddmmyyyy"),
                              Cents(t.PercentualMulta)},
                             &t);
    QtdRegsLote = registro;
    ++QtdRegsCobranca;
    VlrRegsCobranca += t.ValorDocumento().ToDouble();
    return out;
}

std::string TOrviBancoSulcredi::GerarRegistroTrailler240(TStringList&) {
    struct Zera {
        TOrviBancoSulcredi& l;
        ~Zera() { l.QtdRegsLote = 0; l.QtdRegsCobranca = 0; l.VlrRegsCobranca = 0; }
    } zera{*this};
    // The batch counts its header and trailer, as the frame does.
    const std::string lote =
        Escrever(sulcredi240::kTrailerLote, {fpNumero, QtdRegsLote + 2, QtdRegsCobranca, Cents(VlrRegsCobranca)});
    return lote + "\r\n" + Escrever(sulcredi240::kTrailerArquivo, {fpNumero, QtdRegsLote + 4});
}

TOrviTipoOcorrencia TOrviBancoSulcredi::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoSulcredi::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return Dois(o.codigo);
    return {};
}

std::string TOrviBancoSulcredi::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

std::string TOrviBancoSulcredi::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

std::string TOrviBancoSulcredi::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    for (const Remessa& r : kRemessa)
        if (r.tipo == tipo) return Dois(r.codigo);
    return "01";
}

TOrviTipoOcorrencia TOrviBancoSulcredi::CodOcorrenciaToTipoRemessa(int codigo) {
    for (const Remessa& r : kRemessa)
        if (r.codigo == codigo) return r.tipo;
    return toRemessaRegistrar;
}

std::string TOrviBancoSulcredi::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (tipo == toRetornoBaixaRejeitada && codigo == 42)
        return "42-Codigo para baixa/devolucao via Telebradesco invalido";
    if (tipo == toRetornoComandoRecusado && codigo == 28) return "28-Código de desconto via Telebradesco inválido";
    if (tipo == toRetornoDebitoTarifas && codigo == 13) return "13-Tarifa titulo pago no Bradesco";
    if (tipo == toRetornoDebitoTarifas && codigo == 110) return "110-Tarifa reg/pagto Bradesco Expresso";
    return uniprime::Motivo(tipo, codigo);
}

void TOrviBancoSulcredi::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    cooperativas::ExigeDetalhes(b, retorno);
    cooperativas::ExigeSegmentoU(b, retorno);
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    if (!b.LeCedenteRetorno && documento != LettersDigitsUpper(c.CNPJCPF()))
        throw EOrviBoleto("CNPJ\\CPF do arquivo inválido");
    b.DataArquivo = Data8(h, 144);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
        c.Nome = TrimDe(h, 73, 30);
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Convenio = TrimDe(h, 33, 20);
    }
    b.ListadeBoletos().Clear();

    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 8, 1, "3")) continue;
        if (CampoIgual(l, 14, 1, "T")) {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            t->SetVencimento(Data8(l, 74));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(CampoDe(l, 42, 11));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (util::Trim(m).empty()) continue;
                t->MotivoRejeicaoComando.push_back(m);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
            }
            if (util::Trim(t->NumeroDocumento).empty()) t->NumeroDocumento = t->NossoNumero();
        } else if (t) {
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorRecebido = Valor(l, 78, 15);
            t->ValorPago = t->ValorRecebido;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            t->DataOcorrencia = Data8(l, 138);
            t->DataCredito = Data8(l, 146);
        }
    }
}

void TOrviBancoSulcredi::LerRetorno400(const TLinhasRetorno&) {
    throw EOrviBoleto("Layout de retorno CNAB400 do banco " + IntDigits(fpNumero, 3) + " - " + fpNome + " não disponível");
}

}  // namespace boleto
