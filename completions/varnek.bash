# bash completion for varnek, varnek-ob and varnek-sample: their options, subcommands and paths.
# Installed under each program's name where bash-completion looks for it.

# What a path argument of varnek takes: a directory, or an OB file ("OB" and up to two more
# characters).
_varnek_ob_paths() {
  local cur=$1 f IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$cur"))
  for f in $(compgen -f -- "$cur"); do
    [[ -f $f ]] || continue
    case ${f##*/} in OB | OB? | OB??) COMPREPLY+=("$f") ;; esac
  done
}

_varnek_files() {
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -f -- "$1"))
}

_varnek_directories() {
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$1"))
}

_varnek() {
  local cur=${COMP_WORDS[COMP_CWORD]} i
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
    return
  fi
  # One path at most.
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -* ]] || return
  done
  _varnek_ob_paths "$cur"
}

_varnek_sample() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  [[ $prev == --seed ]] && return  # a number of the user's choice
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--seed --force --help --version' -- "$cur"))
    return
  fi
  _varnek_directories "$cur"
}

_varnek_ob() {
  local cur=${COMP_WORDS[COMP_CWORD]} command="" i n=0
  # The subcommand, and how many of its positional arguments come before the one completed.
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -* ]] && continue
    if [[ -z $command ]]; then
      command=${COMP_WORDS[i]}
    else
      n=$((n + 1))
    fi
  done
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
    else
      COMPREPLY=($(compgen -W 'dump export import diff refs' -- "$cur"))
    fi
    return
  fi
  if [[ $cur == -* ]]; then
    local options='--help'
    case $command in
      import) options+=' --dry-run' ;;
      diff) options+=' --csv' ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command:$n in
    dump:0) _varnek_files "$cur" ;;
    export:0 | import:1 | diff:0 | diff:1 | refs:0) _varnek_ob_paths "$cur" ;;
    export:1 | import:0) _varnek_directories "$cur" ;;
    refs:1) COMPREPLY=($(compgen -W 'weapon unit' -- "$cur")) ;;
  esac
}

complete -F _varnek varnek
complete -F _varnek_ob varnek-ob
complete -F _varnek_sample varnek-sample
