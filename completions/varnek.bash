# bash completion for varnek, varnek-ob and varnek-sample: their options, subcommands and paths.
# Installed under each program's name where bash-completion looks for it. The subcommands and
# options are read from the program's own --help, so they are those of the version at hand.

# _varnek_options PROGRAM [SUBCOMMAND]: the options the help lists, one a line, each followed
# by the word the help shows for its value where it takes one (TEXT, N, CODE).
_varnek_options() {
  "$@" --help 2>/dev/null | awk '
    /^Options:/ { on = 1; next }
    /^[^ ]/ { on = 0 }
    on && $1 ~ /^-/ {
      value = ($2 ~ /^[A-Z]+$/) ? " " $2 : ""
      n = split($1, names, ",")
      for (i = 1; i <= n; i++) print names[i] value
    }'
}

# _varnek_subcommands PROGRAM: the subcommands its help lists.
_varnek_subcommands() {
  "$1" --help 2>/dev/null | awk '
    /^Subcommands:/ { on = 1; next }
    /^[^ ]/ { on = 0 }
    on && NF { print $1 }'
}

# _varnek_complete_option CUR PROGRAM [SUBCOMMAND]: the long options that begin with CUR.
_varnek_complete_option() {
  local cur=$1
  shift
  COMPREPLY=($(compgen -W "$(_varnek_options "$@" | awk '$1 ~ /^--/ { print $1 }')" -- "$cur"))
}

# _varnek_value_of PREV PROGRAM [SUBCOMMAND]: the value word of option PREV ("" for none).
_varnek_value_of() {
  local prev=$1
  shift
  _varnek_options "$@" | awk -v o="$prev" '$1 == o { print $2 }'
}

# What a path argument takes: a directory, or an OB file ("OB" and up to two more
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
    _varnek_complete_option "$cur" "${COMP_WORDS[0]}"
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
  local program=${COMP_WORDS[0]}
  if [[ $prev == -* && -n $(_varnek_value_of "$prev" "$program") ]]; then
    return  # a value of the user's choice, such as a seed number
  fi
  if [[ $cur == -* ]]; then
    _varnek_complete_option "$cur" "$program"
    return
  fi
  _varnek_directories "$cur"
}

_varnek_ob() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} command="" word i n=0 value
  # The subcommand, and how many of its positional arguments come before the one completed
  # (an option's value is none of them).
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -* ]]; then
      [[ -n $command && -n $(_varnek_value_of "$word" "$program" "$command") ]] && i=$((i + 1))
    elif [[ -z $command ]]; then
      command=$word
    else
      n=$((n + 1))
    fi
  done
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      _varnek_complete_option "$cur" "$program"
    else
      COMPREPLY=($(compgen -W "$(_varnek_subcommands "$program")" -- "$cur"))
    fi
    return
  fi
  if [[ $prev == -* ]]; then
    value=$(_varnek_value_of "$prev" "$program" "$command")
    if [[ $value == TEXT ]]; then
      _varnek_ob_paths "$cur"  # a file or directory to write
      return
    elif [[ -n $value ]]; then
      return  # a code or a number of the user's choice
    fi
  fi
  if [[ $cur == -* ]]; then
    _varnek_complete_option "$cur" "$program" "$command"
    return
  fi
  case $command:$n in
    dump:0 | show:0) _varnek_files "$cur" ;;
    export:1 | import:0) _varnek_directories "$cur" ;;
    refs:1) COMPREPLY=($(compgen -W 'weapon unit' -- "$cur")) ;;
    refs:2) ;;  # a slot number
    *) _varnek_ob_paths "$cur" ;;  # OB files, and directories holding sets
  esac
}

complete -F _varnek varnek
complete -F _varnek_ob varnek-ob
complete -F _varnek_sample varnek-sample
