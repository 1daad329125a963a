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
    TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    const TDateTime data = b.DataArquivo == 0 ? sys::Now() : b.DataArquivo;
    remessa.push_back(UpperAscii(Escrever(cnab400::kHeader, {ZeroLeft(c.CodigoCedente, 20), c.Nome, fpNumero, fpNome,
                                                             data, fpCodParametroMovimento, numeroRemessa})));
}

void TOrviBancoClass::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(
        UpperAscii(Escrever(cnab400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1})));
}

void TOrviBancoClass::CedenteDoRetorno400(const TLinhasRetorno& retorno, const std::string& cnpj) {
    TOrviCedente& c = Cedente();
    const std::string header(retorno[0]);
    const std::string detalhe(retorno[1]);
    const long posConta = DefinePosicaoContaRetorno();
    const long tamConta = DefineTamanhoConta();
    try {
        c.SetCNPJCPF(cnpj);
    } catch (const platform::sys::Exception&) {
        // An invalid number in the file leaves the payee's own.
    }
    c.CodigoCedente = util::Trim(Copy(header, 27, 20));
    c.Nome = util::Trim(Copy(header, 47, 30));
    c.SetAgencia(util::Trim(Copy(detalhe, DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia())));
    c.AgenciaDigito.assign(1, '0');
    c.SetConta(util::Trim(Copy(detalhe, posConta, tamConta)));
    c.ContaDigito = Copy(detalhe, posConta + tamConta, 1);
}

void TOrviBancoClass::LerRetorno400(const TLinhasRetorno& retorno) {
    SemLayoutRetorno("CNAB400");
    TOrviBoleto& b = Boleto();
    const std::string header = retorno.empty() ? std::string() : std::string(retorno.front());
    if (ToInt(Copy(header, 77, 3), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2) throw EOrviBoleto("Arquivo de retorno sem registro de detalhe: " + b.NomeArqRetorno);
    const std::string detalhe(retorno[1]);
    const std::string codCedente = util::Trim(Copy(header, 27, 20));
    const std::string agencia = util::Trim(Copy(detalhe, DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia()));
    const std::string conta = util::Trim(Copy(detalhe, DefinePosicaoContaRetorno(), DefineTamanhoConta()));

    b.NumeroArquivo = static_cast<int>(ToInt(Copy(header, 109, 5), 0));
    if (ToInt(Copy(header, 95, 6), 0) > 0) b.DataArquivo = ReadDate(Copy(header, 95, 6), DateForm::ddmmyy);
    if (ToInt(Copy(header, 380, 6), 0) > 0)
        b.DataCreditoLanc = ReadDate(Copy(header, 380, 6), DateForm::ddmmyy);
    const std::string inscricao = Copy(detalhe, 2, 2);
    const std::string cnpj = inscricao == "11" ? Copy(detalhe, 7, 11) : Copy(detalhe, 4, 14);

    ValidarDadosRetorno(agencia, conta, false, "");
    if (!b.LeCedenteRetorno && codCedente != ZeroLeft(Cedente().CodigoCedente, 20))
        throw EOrviBoleto("Código da Empresa do arquivo inválido");
    Cedente().TipoInscricao = inscricao == "11" ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) CedenteDoRetorno400(retorno, cnpj);
    b.ListadeBoletos().Clear();

    if (retorno.size() < 3) return;
    TOrviTitulo* atual = nullptr;
    std::string tmp;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view linha = retorno[i];
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        const std::string_view tipo = CopyView(linha, 1, 1, tmp);
        if (tipo == "4") {
            LerRetorno400Transacao4(atual, linha);
        } else if (tipo == "1") {
            atual = &b.CriarTituloNaLista();
            LerDetalhe400(linha, *atual);
        }
    }
}

void TOrviBancoClass::LerDetalhe400(std::string_view linha, TOrviTitulo& t) {
    CamposDaLinha campo(linha);
    auto valor = [&](long pos) { return ReadAmount(campo(pos, 13)); };
    // A date field that is no positive number is no date either.
    auto data = [&](long pos) { return ReadDate(campo(pos, 6), DateForm::ddmmyy); };
    t.SeuNumero.assign(campo(38, 25));
    t.NumeroDocumento.assign(campo(117, 10));
    const int codigo = static_cast<int>(ToInt(campo(109, 2), 0));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
    LerMotivos400(linha, t);
    t.DataOcorrencia = data(111);
    if (ToInt(campo(147, 6), 0) > 0) t.SetVencimento(data(147));
    t.SetValorDocumento(valor(153));
    t.ValorIOF = valor(215);
    t.ValorAbatimento = valor(228);
    t.ValorDesconto = valor(241);
    t.ValorMoraJuros = valor(267).ToDouble();
    t.ValorOutrosCreditos = valor(280);
    t.ValorRecebido = valor(254);
    t.ValorPago = t.ValorRecebido;
    t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
    t.SetCarteira(campo(DefinePosicaoCarteiraRetorno(), 3));
    t.ValorDespesaCobranca = valor(176);
    t.ValorOutrasDespesas = valor(189);
    t.Liquidacao.Banco = static_cast<int>(ToInt(campo(166, 3), -1));
    t.Liquidacao.Agencia.assign(campo(169, 4));
    t.Liquidacao.Origem.clear();
    t.DataCredito = data(296);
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
    const int ocorrencia = static_cast<int>(ToInt(campo(109, 2), 0));
    auto adicionar = [&](std::string_view codigo, std::string_view descricao) {
        t.MotivoRejeicaoComando.push_back(codigo);
        t.DescricaoMotivoRejeicaoComando.push_back(descricao);
    };
    if (ocorrencia == 19) {
        const std::string_view motivo = campo(295, 1);
        adicionar(motivo, motivo == "A" ? "A - Aceito" : "D - Desprezado");
        return;
    }
    bool sempre = false;
    switch (ocorrencia) {
        case 2: case 6: case 9: case 10: case 12: case 13: case 14: case 15: case 17: case 33: sempre = true; break;
        default: break;
    }
    for (int i = 0; i < 5; ++i) {
        std::string_view codigo = campo(319 + 2 * i, 2);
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
