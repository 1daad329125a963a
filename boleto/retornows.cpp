/*
 * Copies a bank's answer from one record tree to another and manages the owned list of rejections.
 */
#include "boleto/retornows.h"

#include <stdexcept>

namespace boleto {

void TOrviBoletoHeader::Assign(const TOrviBoletoHeader& s) {
    Versao = s.Versao;
    Autenticacao = s.Autenticacao;
    Usuario_Servico = s.Usuario_Servico;
    Usuario = s.Usuario;
    Operacao = s.Operacao;
    Indice = s.Indice;
    Sistema_Origem = s.Sistema_Origem;
    // The setters ignore an empty text, so if the source has no agency, a destination holding
    // "0001" keeps it. The plain fields around them are overwritten even by empty values.
    SetAgencia(s.agencia_);
    SetContaCorrente(s.contaCorrente_);
    Id_Origem = s.Id_Origem;
    Data_Hora = s.Data_Hora;
    Id_Processo = s.Id_Processo;
    CNPJCPF_Beneficiario = s.CNPJCPF_Beneficiario;
}

// Takes ownership and returns the new item's index, 0 for the first.
int TOrviBoletoListaRejeicao::Add(std::unique_ptr<TOrviBoletoRejeicao> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
}

TOrviBoletoRejeicao& TOrviBoletoListaRejeicao::GetObject(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<std::size_t>(index)];
}

void TOrviBoletoDadosRet::Assign(const TOrviBoletoDadosRet& s) {
    Excecao = s.Excecao;
    ControleNegocial.Assign(s.ControleNegocial);
    Comprovante.Assign(s.Comprovante);
    IDBoleto.Assign(s.IDBoleto);
    TituloRet.Assign(s.TituloRet);
}

// The list owns the new rejection. The caller fills it through the returned reference.
TOrviBoletoRejeicao& TOrviBoletoRetornoWS::CriarRejeicaoLista() {
    int i = listaRejeicao_.Add(std::make_unique<TOrviBoletoRejeicao>());
    return listaRejeicao_.GetObject(i);
}

void TOrviBoletoRetornoWS::Assign(const TOrviBoletoRetornoWS& s) {
    CodRetorno = s.CodRetorno;
    OriRetorno = s.OriRetorno;
    MsgRetorno = s.MsgRetorno;
    HTTPResultCode = s.HTTPResultCode;
    JSON = s.JSON;
    JSONEnvio = s.JSONEnvio;
    indicadorContinuidade = s.indicadorContinuidade;
    proximoIndice = s.proximoIndice;
    Header.Assign(s.Header);
    DadosRet.Assign(s.DadosRet);
    // Read the count first: assigning a record to itself must not loop.
    const int n = s.listaRejeicao_.Count();
    // Each item has its own heap block, so the source reference survives growth of the list.
    // Self-assignment with 2 rejections ends with 4.
    for (int i = 0; i < n; ++i) CriarRejeicaoLista().Assign(s.listaRejeicao_.GetObject(i));
}

}  // namespace boleto
