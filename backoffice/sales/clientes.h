#pragma once
// The customer register and lookup without windows, shared with the NF-e
// program (common/cadastro_cliente.h, common/consultas_nota.h), by the names
// this folder's sources use.
#include <common/cadastro_cliente.h>
#include <common/consultas_nota.h>

namespace backoffice::sales {

using common::clientes::ArvoreDependentes;
using common::clientes::BuscaCep;
using common::clientes::ClienteEmUso;
using common::clientes::CodigoDaLinha;
using common::clientes::ColunasCliente;
using common::clientes::ConsMunicipiosCliente;
using common::clientes::ConsPais;
using common::clientes::DefineBloqueio;
using common::clientes::DefinicaoCliente;
using common::clientes::DocumentoAoSairNFe;
using common::clientes::DocumentoCadastrado;
using common::clientes::EnderecoCep;
using common::clientes::ErroGravarCliente;
using common::clientes::EstadoPadraoCliente;
using common::clientes::ExigenciasNFe;
using common::clientes::GravaCliente;
using common::clientes::kAcessoCliente;
using common::clientes::kTituloDocumento;
using common::clientes::LeCliente;
using common::clientes::LeRegrasDocumento;
using common::clientes::LinhaDependente;
using common::clientes::NomeCliente;
using common::clientes::RegrasDocumento;
using common::clientes::SituacaoBloqueio;
using common::clientes::ValidaDocumento;
using common::clientes::VarianteCliente;
using common::clientes::VerificaCliente;

// The customer lookup's search and rules, shared with the NF-e program.
using common::consultas::ConsCli;
using common::consultas::DiasNegativacao;
using common::consultas::FiltroConsCli;
using common::consultas::ItensConsCli;
using common::consultas::LeTipoConsCli;
using common::consultas::ListaConsCli;
using common::consultas::NomeComTipoCredito;
using common::consultas::PesquisaClientes;
using common::consultas::RegraConsCli;
using common::consultas::SituacaoCredito;
using common::consultas::TipoConsCli;

}  // namespace backoffice::sales
