// Generic CNAB 400 records of the base layout: header, trailer and the return
// reader with its rejection-reason rules.
#include <algorithm>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/bancoclass.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

void TOrviBancoClass::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(cnab400::kHeader, {ZeroLeft(c.CodigoCedente, 20), c.Nome, fpNumero, fpNome,
                                                             data, fpCodParametroMovimento, numeroRemessa})));
}

void TOrviBancoClass::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(
        UpperAscii(Escrever(cnab400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1})));
}

namespace {

using cnab400::kRetornoDetalhe;
using cnab400::kRetornoHeader;

// A field of a line by the columns of its list.
std::string Campo400(std::string_view linha, Posicao p) { return Copy(linha, p.inicio, p.tamanho); }

}  // namespace

void TOrviBancoClass::CedenteDoRetorno400(const TLinhasRetorno& retorno, const std::string& cnpj) {
    TOrviCedente& c = Cedente();
    const std::string_view header = retorno[0];
    const std::string_view detalhe = retorno[1];
    const long posConta = DefinePosicaoContaRetorno();
    const long tamConta = DefineTamanhoConta();
    try {
        c.SetCNPJCPF(cnpj);
    } catch (const platform::sys::Exception&) {
        // An invalid number in the file leaves the payee's own.
    }
    c.CodigoCedente = util::Trim(Campo400(header, Pos(kRetornoHeader, "código da empresa")));
    c.Nome = util::Trim(Campo400(header, Pos(kRetornoHeader, "nome da empresa")));
    c.SetAgencia(util::Trim(Copy(detalhe, DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia())));
    c.AgenciaDigito.assign(1, '0');
    c.SetConta(TrimDe(detalhe, posConta, tamConta));
    c.ContaDigito = Copy(detalhe, posConta + tamConta, 1);
}

void TOrviBancoClass::LerRetorno400(const TLinhasRetorno& retorno) {
    SemLayoutRetorno("CNAB400");
    TOrviBoleto& b = Boleto();
    const std::string_view header = retorno.empty() ? std::string_view() : retorno.front();
    if (ToInt(Campo400(header, Pos(kRetornoHeader, "número do banco")), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2) throw EOrviBoleto("Arquivo de retorno sem registro de detalhe: " + b.NomeArqRetorno);
    const std::string_view detalhe = retorno[1];
    const std::string codCedente = util::Trim(Campo400(header, Pos(kRetornoHeader, "código da empresa")));
    ConferirNumeroDoCedente(detalhe, DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia(), "agência");
    ConferirNumeroDoCedente(detalhe, DefinePosicaoContaRetorno(), DefineTamanhoConta(), "conta");
    const std::string agencia = util::Trim(Copy(detalhe, DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia()));
    const std::string conta = util::Trim(Copy(detalhe, DefinePosicaoContaRetorno(), DefineTamanhoConta()));

    b.NumeroArquivo = static_cast<int>(ToInt(Campo400(header, Pos(kRetornoHeader, "número do arquivo")), 0));
    const std::string gravacao = Campo400(header, Pos(kRetornoHeader, "data de gravação"));
    if (DataPreenchida(gravacao)) b.DataArquivo = ReadDate(gravacao, DateForm::ddmmyy);
    const std::string credito = Campo400(header, Pos(kRetornoHeader, "data do crédito"));
    if (DataPreenchida(credito)) b.DataCreditoLanc = ReadDate(credito, DateForm::ddmmyy);
    const std::string inscricao = Campo400(detalhe, Pos(kRetornoDetalhe, "tipo de inscrição da empresa"));
    // A person's CPF is the last 11 digits of the 14.
    constexpr Posicao kInscricao = Pos(kRetornoDetalhe, "inscrição da empresa");
    const std::string cnpj = inscricao == "11" ? Copy(detalhe, kInscricao.inicio + kInscricao.tamanho - 11, 11)
                                               : Campo400(detalhe, kInscricao);

    ValidarDadosRetorno(agencia, conta, false, "");
    if (!b.LeCedenteRetorno && codCedente != ZeroLeft(Cedente().CodigoCedente, 20))
        throw EOrviBoleto("Código da Empresa do arquivo inválido");
    Cedente().TipoInscricao = inscricao == "11" ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) CedenteDoRetorno400(retorno, cnpj);
    b.ListadeBoletos().Clear();

    if (retorno.size() < 3) return;
    TOrviTitulo* atual = nullptr;
    std::string tmp;
    constexpr Posicao kTipo = Pos(kRetornoDetalhe, "tipo de registro");
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        const std::string_view tipo = CopyView(linha, kTipo.inicio, kTipo.tamanho, tmp);
        // A field the title refuses names its line (the read leaves that detail out).
        try {
            if (tipo == "4") {
                LerRetorno400Transacao4(atual, linha);
            } else if (tipo == "1") {
                atual = &b.CriarTituloNaLista();
                LerDetalhe400(linha, *atual);
            }
        } catch (const std::exception& e) {
            // A field of the line refused already names it.
            if (std::string_view(e.what()).rfind("Linha ", 0) == 0) throw;
            throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: " + e.what());
        }
    }
}

void TOrviBancoClass::LerDetalhe400(std::string_view linha, TOrviTitulo& t) {
    CamposDaLinha campo(linha);
    auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
    auto valor = [&](Posicao p) { return ReadAmount(de(p)); };
    // A date field that is no positive number is no date either.
    auto data = [&](Posicao p) { return ReadDate(de(p), DateForm::ddmmyy); };
    t.SeuNumero.assign(de(Pos(kRetornoDetalhe, "uso da empresa")));
    t.NumeroDocumento.assign(de(Pos(kRetornoDetalhe, "número do documento")));
    const int codigo =
        static_cast<int>(NumeroDoRetorno(de(Pos(kRetornoDetalhe, "ocorrência")), "código de ocorrência"));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
    LerMotivos400(linha, t);
    t.DataOcorrencia = data(Pos(kRetornoDetalhe, "data da ocorrência"));
    if (DataPreenchida(de(Pos(kRetornoDetalhe, "vencimento"))))
        t.SetVencimento(data(Pos(kRetornoDetalhe, "vencimento")));
    t.SetValorDocumento(valor(Pos(kRetornoDetalhe, "valor do documento")));
    t.ValorIOF = valor(Pos(kRetornoDetalhe, "IOF"));
    t.ValorAbatimento = valor(Pos(kRetornoDetalhe, "abatimento"));
    t.ValorDesconto = valor(Pos(kRetornoDetalhe, "desconto"));
    t.ValorMoraJuros = valor(Pos(kRetornoDetalhe, "juros de mora")).ToDouble();
    t.ValorOutrosCreditos = valor(Pos(kRetornoDetalhe, "outros créditos"));
    t.ValorRecebido = valor(Pos(kRetornoDetalhe, "valor pago"));
    t.ValorPago = t.ValorRecebido;
    t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
    t.SetCarteira(campo(DefinePosicaoCarteiraRetorno(), 3));
    t.ValorDespesaCobranca = valor(Pos(kRetornoDetalhe, "despesas de cobrança"));
    t.ValorOutrasDespesas = valor(Pos(kRetornoDetalhe, "outras despesas"));
    t.Liquidacao.Banco = static_cast<int>(ToInt(de(Pos(kRetornoDetalhe, "banco cobrador")), -1));
    t.Liquidacao.Agencia.assign(de(Pos(kRetornoDetalhe, "agência cobradora")));
    t.Liquidacao.Origem.clear();
    t.DataCredito = data(Pos(kRetornoDetalhe, "data do crédito"));
}

namespace {

// Blank, or control characters only, as Trim leaves nothing of it.
bool EmBranco(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) <= ' '; });
}

bool SoDigitos(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

void TOrviBancoClass::LerMotivos400(std::string_view linha, TOrviTitulo& t) {
    CamposDaLinha campo(linha);
    auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
    const int ocorrencia =
        static_cast<int>(NumeroDoRetorno(de(Pos(kRetornoDetalhe, "ocorrência")), "código de ocorrência"));
    auto adicionar = [&](std::string_view codigo, std::string_view descricao) {
        t.MotivoRejeicaoComando.push_back(codigo);
        t.DescricaoMotivoRejeicaoComando.push_back(descricao);
    };
    if (ocorrencia == 19) {
        const std::string_view motivo = de(Pos(kRetornoDetalhe, "motivo do protesto"));
        adicionar(motivo, motivo == "A" ? "A - Aceito" : "D - Desprezado");
        return;
    }
    bool sempre = false;
    switch (ocorrencia) {
        case 2: case 6: case 9: case 10: case 12: case 13: case 14: case 15: case 17: case 33: sempre = true; break;
        default: break;
    }
    constexpr Posicao kMotivos = Pos(kRetornoDetalhe, "motivos");
    for (int i = 0; i < kMotivos.tamanho / 2; ++i) {
        std::string_view codigo = campo(kMotivos.inicio + 2 * i, 2);
        // Most reasons after the first are "00" (none).
        if (i > 0 && codigo == "00") continue;
        if (EmBranco(codigo)) codigo = "00";
        const bool numerico = SoDigitos(codigo);
        const int n = numerico ? static_cast<int>(ToInt(codigo, 0)) : 0;
        if (numerico && n == 0 && (i > 0 || !sempre)) {
            if (i == 0) adicionar("00", "Sem Motivo");
            continue;
        }
        const std::string descricao = numerico ? CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, n)
                                               : CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, std::string(codigo));
        adicionar(codigo, descricao);
    }
}

}  // namespace boleto
